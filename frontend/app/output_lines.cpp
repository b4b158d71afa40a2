#include "frontend/app/output_lines.h"

namespace ortolan::app {

void OutputLines::feed(std::string_view bytes) {
    for (char ch : bytes) {
        if (ch == '\n') {
            // A line cut at the limit just before its line feed has ended.
            if (!cut_ || !pending_.empty()) emit();
            cut_ = false;
            continue;
        }
        pending_ += ch;
        cut_ = false;
        if (pending_.size() == MAX_LINE_BYTES) {
            emit();
            cut_ = true;
        }
    }
}

void OutputLines::finish() {
    if (!pending_.empty()) emit();
}

void OutputLines::emit() {
    if (!pending_.empty() && pending_.back() == '\r') pending_.pop_back();
    if (line_) line_(pending_);
    pending_.clear();
}

}  // namespace ortolan::app
