/*
 * Takes the files a run was asked for from opening to their place on disk, walking OUTPUT_OPTIONS
 * at each step so that files_, sinks_ and RENDERERS share one index. open() comes first, and later
 * steps skip a file that is not open. Outputs rendered from the document go through write();
 * streamed ones go from beginStreams(), which makes the sinks and the writers on top of them, to
 * finishStreams(). Both ending steps attend to the remaining outputs after a failure and return
 * the first reason.
 */
#include "engine/run_outputs.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/core/byte_sink.h"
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

// What each output of OUTPUT_OPTIONS written at the end renders, in the
// same order; none for those written as the run goes.
constexpr std::array<Renderer, OUTPUT_OPTIONS.size()> RENDERERS = {renderDocument, renderWithReportProgram, nullptr,
                                                                   nullptr};

std::string named(const OutputOption& option, const Session& session) {
    return std::string(option.what) + " '" + session.outputFile(option.output) + "'";
}

// Whether the output is a capture-data file the run has opened (found so
// when the file was opened): it is then not written.
bool isADataFileOfTheRun(const Session& session, const std::string& name) {
    const auto isName = [&](const std::string& data) { return sameTarget(name, data); };
    return std::any_of(session.dataFilesOpened.begin(), session.dataFilesOpened.end(), isName);
}

}  // namespace

// The bytes of an output written as the run goes, into its file.
class RunOutputs::FileSink final : public ByteSink {
public:
    explicit FileSink(OutputFile& file) : file_(file) {}
    // Nothing is returned here; whether the stream was written whole is learned from
    // finishStream().
    void write(std::string_view bytes) override { file_.append(bytes); }

private:
    // Refers to an element of files_, which is declared before sinks_ and so is destroyed after
    // the sinks.
    OutputFile& file_;
};

// Constructor and destructor are defined here because the unique_ptrs in sinks_ need FileSink to
// be a complete type when they destroy it.
RunOutputs::RunOutputs() = default;
RunOutputs::~RunOutputs() = default;

std::optional<std::string> RunOutputs::open(const Session& session) {
    for (const OutputOption& option : OUTPUT_OPTIONS) {
        const std::string& name = session.outputFile(option.output);
        // An output without a name was not asked for; its file stays closed, which is how the
        // later steps know to pass over it.
        if (name.empty()) continue;
        int error = 0;
        if (!files_[indexOf(option.output)].open(name, error)) {
            return named(option, session) + " could not be opened: " + std::strerror(error);
        }
    }
    return std::nullopt;
}

bool RunOutputs::any() const {
    for (const OutputOption& option : OUTPUT_OPTIONS) {
        if (option.written == Written::atTheEnd && files_[indexOf(option.output)].isOpen()) return true;
    }
    return false;
}

std::optional<std::string> RunOutputs::write(const Session& session, const nlohmann::ordered_json& document,
                                             const std::string& date) {
    std::optional<std::string> failure;
    for (const OutputOption& option : OUTPUT_OPTIONS) {
        OutputFile& file = files_[indexOf(option.output)];
        const Renderer render = RENDERERS[indexOf(option.output)];
        if (option.written != Written::atTheEnd || render == nullptr || !file.isOpen()) continue;
        // Checked here and not in open(), because the list of data files grows as the run opens
        // them.
        if (isADataFileOfTheRun(session, session.outputFile(option.output))) {
            file.close();
            if (!failure)
                failure = named(option, session) + " is a capture-data file of the run; it was left untouched";
            continue;
        }
        // Without a text nothing is written. The reason then carries the renderer's own failure
        // after a colon, or the word "completely" when the renderer gave none, as when only the
        // writing failed.
        const RenderedOutput rendered = render(document, date);
        if (rendered.text && file.writeAndClose(*rendered.text)) continue;
        file.close();
        if (!failure) {
            failure = named(option, session) + " could not be written" +
                      (rendered.failure.empty() ? std::string(" completely") : ": " + rendered.failure);
        }
    }
    return failure;
}

std::optional<std::string> RunOutputs::beginStreams(const Session& session) {
    for (const OutputOption& option : OUTPUT_OPTIONS) {
        const size_t k = indexOf(option.output);
        if (option.written != Written::asTheRunGoes || !files_[k].isOpen()) continue;
        int error = 0;
        if (!files_[k].beginStream(error)) {
            return named(option, session) + " could not be begun: " + std::strerror(error);
        }
        sinks_[k] = std::make_unique<FileSink>(files_[k]);
    }
    // The loop above must have made the sinks; an output that was not asked for has a null sink
    // and gets no writer.
    if (auto& sink = sinks_[indexOf(Output::Replicates)]) rows_ = std::make_unique<ReplicateRows>(*sink);
    if (auto& sink = sinks_[indexOf(Output::ShardFile)]) shard_ = std::make_unique<ShardWriter>(*sink);
    return std::nullopt;
}

std::optional<std::string> RunOutputs::finishStreams(const Session& session, bool completed, const ShardFacts& facts) {
    // The writers still send bytes through the sinks here, so this has to precede finishStream()
    // on the files.
    if (rows_) rows_->flush();
    if (shard_ && completed) shard_->finish(facts.engineVersion, facts.deckDigest, facts.deckName, facts.share);
    std::optional<std::string> failure;
    for (const OutputOption& option : OUTPUT_OPTIONS) {
        OutputFile& file = files_[indexOf(option.output)];
        if (option.written != Written::asTheRunGoes || !file.isOpen()) continue;
        // After an early end (`completed` false) the replicates table still counts as kept, while
        // the shard file does not and is closed without finishStream(). A null sink marks a file
        // that was opened but whose stream was never begun, for instance because beginStreams()
        // returned at an earlier output; it is closed the same way.
        const bool kept = option.output != Output::ShardFile || completed;
        if (!kept || sinks_[indexOf(option.output)] == nullptr) {
            file.close();
            continue;
        }
        if (isADataFileOfTheRun(session, session.outputFile(option.output))) {
            file.close();
            if (!failure)
                failure = named(option, session) + " is a capture-data file of the run; it was left untouched";
            continue;
        }
        if (!file.finishStream() && !failure) failure = named(option, session) + " could not be written completely";
    }
    // From here on replicateRows() and shardWriter() return null, so nothing more can be written
    // to a finished stream through them.
    rows_.reset();
    shard_.reset();
    return failure;
}

}  // namespace ortolan
