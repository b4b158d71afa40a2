#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ortolan {

// Hands out records one at a time. Implementations provide next(); readers
// go through take(), which counts the records, so that a record number is
// always counted from the start of the source.
class RecordSource {
public:
    virtual ~RecordSource() = default;
    // Sets record to the next record; false at the end of the source.
    virtual bool next(std::string& record) = 0;

    // next(), counted. Once next() has reported the end it is not called
    // again: every later take() is false.
    bool take(std::string& record);
    // Records taken so far, which is the number of the last one taken.
    int32_t recordsTaken() const { return taken_; }

private:
    int32_t taken_ = 0;
    bool ended_ = false;
};

// Records held in memory.
class VectorRecordSource final : public RecordSource {
public:
    explicit VectorRecordSource(std::vector<std::string> records) : records_(std::move(records)) {}
    bool next(std::string& record) override;

private:
    std::vector<std::string> records_;
    size_t at_ = 0;
};

}  // namespace ortolan
