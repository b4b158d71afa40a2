#include "engine/run_outputs.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/core/file_identity.h"
#include "engine/core/session.h"
#include "engine/results/document_text.h"
#include "engine/results/report_program.h"

namespace ortolan {

namespace {

using Renderer = RenderedOutput (*)(const nlohmann::ordered_json& document, const std::string& date);

RenderedOutput renderDocument(const nlohmann::ordered_json& document, const std::string&) {
    return {documentText(document), {}};
}

// What each output of OUTPUT_OPTIONS writes, in the same order.
constexpr std::array<Renderer, OUTPUT_OPTIONS.size()> RENDERERS = {renderDocument, renderWithReportProgram};

std::string named(const OutputOption& option, const Session& session) {
    return std::string(option.what) + " '" + session.outputFile(option.output) + "'";
}

}  // namespace

std::optional<std::string> RunOutputs::open(const Session& session) {
    for (const OutputOption& option : OUTPUT_OPTIONS) {
        const std::string& name = session.outputFile(option.output);
        if (name.empty()) continue;
        int error = 0;
        if (!files_[indexOf(option.output)].open(name, error)) {
            return named(option, session) + " could not be opened: " + std::strerror(error);
        }
    }
    return std::nullopt;
}

bool RunOutputs::any() const {
    for (const OutputFile& file : files_) {
        if (file.isOpen()) return true;
    }
    return false;
}

std::optional<std::string> RunOutputs::write(const Session& session, const nlohmann::ordered_json& document,
                                             const std::string& date) {
    std::optional<std::string> failure;
    for (const OutputOption& option : OUTPUT_OPTIONS) {
        OutputFile& file = files_[indexOf(option.output)];
        if (!file.isOpen()) continue;
        const std::string& name = session.outputFile(option.output);
        const auto isName = [&](const std::string& data) { return sameTarget(name, data); };
        if (std::any_of(session.dataFilesOpened.begin(), session.dataFilesOpened.end(), isName)) {
            file.close();
            if (!failure) failure = named(option, session) + " is a capture-data file of the run; it was left untouched";
            continue;
        }
        const RenderedOutput rendered = RENDERERS[indexOf(option.output)](document, date);
        if (rendered.text && file.writeAndClose(*rendered.text)) continue;
        file.close();
        if (!failure) {
            failure = named(option, session) + " could not be written" +
                      (rendered.failure.empty() ? std::string(" completely") : ": " + rendered.failure);
        }
    }
    return failure;
}

}  // namespace ortolan
