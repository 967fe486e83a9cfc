// A stream buffer that hands what is written to it to a function a piece at a time: the
// backends write the user's files through it, so that a file of any size is written as it is
// made, and the first piece that cannot be written stops the stream (its badbit).
#pragma once

#include <functional>
#include <ostream>
#include <streambuf>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::detail {

class ChunkWriter : public std::streambuf {
 public:
  explicit ChunkWriter(std::function<bool(std::string_view)> write)
      : write_(std::move(write)), buffer_(std::size_t{1} << 16) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }

  // Writes what is still buffered; false when that, or any piece before it, failed.
  bool Finish() { return Flush(); }

 protected:
  int_type overflow(int_type c) override {
    if (!Flush()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return Flush() ? 0 : -1; }

 private:
  bool Flush() {
    if (failed_) return false;
    const std::string_view piece(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    if (!piece.empty() && !write_(piece)) failed_ = true;
    return !failed_;
  }

  std::function<bool(std::string_view)> write_;
  std::vector<char> buffer_;
  bool failed_ = false;
};

// Runs `produce` into a stream whose pieces go to `write`; false when a piece could not be
// written or `produce` left the stream failed.
inline bool ProduceInPieces(std::function<bool(std::string_view)> write,
                            const std::function<void(std::ostream&)>& produce) {
  ChunkWriter writer(std::move(write));
  std::ostream stream(&writer);
  produce(stream);
  const bool finished = writer.Finish();
  return finished && stream;
}

}  // namespace platform::detail
