/*
 * Turns the bytes of a file or of a text in memory into decoded lines. readLine takes characters
 * from text_ at at_; when they run out it calls fill, which reads a chunk and hands it to decode,
 * which appends to text_. A failed read or an overlong line leaves as an UnreadableText that names
 * the line.
 */
#include "engine/core/line_reader.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "engine/core/line_limit.h"

namespace ortolan {

namespace {

// Bytes asked of the system at a time.
constexpr size_t CHUNK = size_t{1} << 16;

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

}  // namespace

bool LineReader::open(const std::string& path, std::string source, int& error) {
    source_ = std::move(source);
    return file_.open(path, error);
}

void LineReader::openText(std::string text, std::string source) {
    source_ = std::move(source);
    inMemory_ = true;
    // The whole text is decoded at once as the last piece, which sets ended_, so fill never turns
    // to file_.
    decode(text, true);
}

void LineReader::decode(std::string_view bytes, bool last) {
    if (!encoding_) {
        start_.append(bytes);
        // Too few bytes to tell the encoding are held back until more arrive; at the end of the
        // source the choice is made from what there is.
        if (!last && !tellsEncoding(start_)) return;
        encoding_ = encodingOf(start_);
        if (*encoding_ == TextEncoding::Utf16Le || *encoding_ == TextEncoding::Utf16Be) {
            utf16_.emplace(*encoding_ == TextEncoding::Utf16Be);
        }
        const std::string start = std::exchange(start_, std::string());
        // encoding_ is set by now, so this second call goes straight to the decoding below, with
        // the held bytes less their byte-order mark.
        decode(std::string_view(start).substr(markLength(*encoding_)), last);
        return;
    }
    if (utf16_) {
        utf16_->decode(bytes, text_);
        if (last) utf16_->finish(text_);
    } else {
        text_.append(bytes);
    }
    if (last) ended_ = true;
}

void LineReader::fail(int error) const {
    const std::string system = std::strerror(error);
    // Between lines the failure belongs to the line about to begin, hence the + 1.
    throw UnreadableText(source_ + " could not be read: " + system, source_,
                         "Line " + std::to_string(inLine_ ? lineNumber_ : lineNumber_ + 1) + " could not be read: " +
                             system + " (operating system error number " + std::to_string(error) + ").");
}

bool LineReader::fill() {
    // A loop, because one read may yield no text, as when decode still holds the bytes back. A
    // read of 0 bytes marks the end.
    while (at_ >= text_.size()) {
        text_.clear();
        at_ = 0;
        if (ended_ || !isOpen()) return false;
        chunk_.resize(CHUNK);
        int error = 0;
        const ssize_t n = file_.read(chunk_.data(), chunk_.size(), error);
        if (n < 0) fail(error);
        decode(std::string_view(chunk_.data(), static_cast<size_t>(n)), n == 0);
    }
    return true;
}

bool LineReader::readLine(std::string& line) {
    line.clear();
    inLine_ = false;
    if (!fill()) return false;
    if (afterCarriageReturn_) {
        afterCarriageReturn_ = false;
        // The line feed of a CR LF pair is dropped here, not when the CR is seen, since it may
        // come only with the next chunk. If nothing follows it, the source is over: "a\r\n" is one
        // line, not two.
        if (text_[at_] == '\n' && (++at_, !fill())) return false;
    }
    ++lineNumber_;
    inLine_ = true;
    for (;;) {
        const char* const begin = text_.data() + at_;
        const size_t available = text_.size() - at_;
        size_t k = 0;
        while (k < available && !isLineEnd(begin[k])) ++k;
        // Tested before appending, so line never grows past the limit, however many chunks it
        // spans.
        if (line.size() + k > MAX_LINE_BYTES) {
            throw UnreadableText(lineTooLong(source_, lineNumber_), source_,
                                 "Line " + std::to_string(lineNumber_) + " is longer than " +
                                     std::to_string(MAX_LINE_BYTES) + " bytes.");
        }
        line.append(begin, k);
        at_ += k;
        if (k < available) {
            afterCarriageReturn_ = text_[at_++] == '\r';
            return true;
        }
        if (!fill()) return true;  // the last line has no line end
    }
}

}  // namespace ortolan
