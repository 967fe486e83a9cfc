// PNG chunks, zlib inflate (stored, fixed and dynamic Huffman blocks) and the five row filters.
#include "tests/support/PngImage.h"

#include <array>
#include <cstdlib>
#include <stdexcept>

namespace testing_support {
namespace {

// Hands out bits from the lowest of a byte to the highest, as DEFLATE packs them. It keeps a
// reference, so the vector must outlive the reader. Running out of data throws, which also ends
// the decoding loops on a cut stream.
class BitReader {
 public:
  explicit BitReader(const std::vector<uint8_t>& data) : d_(data) {}
  int Bit() {
    if (pos_ >= d_.size()) throw std::runtime_error("compressed data ends early");
    const int b = (d_[pos_] >> bit_) & 1;
    if (++bit_ == 8) {
      bit_ = 0;
      ++pos_;
    }
    return b;
  }
  // The first bit read becomes the lowest: bits 1, 1, 0 give 3. With n = 0 nothing is read and the
  // result is 0, which the extra-bit tables rely on.
  int Bits(int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) v |= Bit() << i;
    return v;
  }
  void AlignToByte() {
    if (bit_ != 0) {
      bit_ = 0;
      ++pos_;
    }
  }
  // Ignores bit_, so AlignToByte must come first after bitwise reading.
  uint8_t Byte() {
    if (pos_ >= d_.size()) throw std::runtime_error("compressed data ends early");
    return d_[pos_++];
  }

 private:
  const std::vector<uint8_t>& d_;
  size_t pos_ = 0;
  int bit_ = 0;
};

// A canonical Huffman code from code lengths, decoded bit by bit.
struct Huffman {
  // counts[n] is the number of codes n bits long; symbols lists the used symbols by code length,
  // then by value. Lengths {2, 1, 0, 2} give symbols 1, 0, 3 with the codes 0, 10 and 11.
  std::array<int, 16> counts{};
  std::vector<int> symbols;

  explicit Huffman(const std::vector<int>& lengths) {
    for (int l : lengths) ++counts[static_cast<size_t>(l)];
    // Length 0 marks an unused symbol; counting those would shift the offsets of the real codes.
    counts[0] = 0;
    std::array<int, 16> offsets{};
    for (size_t i = 1; i < 16; ++i) offsets[i] = offsets[i - 1] + counts[i - 1];
    symbols.resize(lengths.size());
    for (size_t s = 0; s < lengths.size(); ++s) {
      if (lengths[s] != 0)
        symbols[static_cast<size_t>(offsets[static_cast<size_t>(lengths[s])]++)] =
            static_cast<int>(s);
    }
  }

  // At each length, first is the lowest code of that length and index its place in symbols. With
  // the codes 0, 10, 11 and bits 1, 1: length 1 has one code, so first becomes 2 and index 1; at
  // length 2 code is 3, which picks symbols[1 + 3 - 2], symbol 3.
  int Decode(BitReader& in) const {
    int code = 0, first = 0, index = 0;
    for (size_t len = 1; len < 16; ++len) {
      code |= in.Bit();
      const int count = counts[len];
      if (code - count < first) return symbols[static_cast<size_t>(index + (code - first))];
      index += count;
      first = (first + count) << 1;
      code <<= 1;
    }
    throw std::runtime_error("bad Huffman code");
  }
};

// Indexed by length symbol minus 257. Symbol 266 has base 13 and one extra bit, so it means 13 or
// 14 bytes.
const int kLengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                           31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                            2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Indexed by distance symbol: symbol 5 has base 7 and one extra bit, so it means 7 or 8 bytes
// back.
const int kDistBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                         33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                         1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const int kDistExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                          6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Decodes until the end symbol 256. out holds the output of earlier blocks too, because a copy may
// reach back across a block boundary.
void InflateBlock(BitReader& in, std::vector<uint8_t>& out, const Huffman& lit,
                  const Huffman& dist) {
  for (;;) {
    const int sym = lit.Decode(in);
    if (sym < 256) {
      out.push_back(static_cast<uint8_t>(sym));
    } else if (sym == 256) {
      return;
    } else {
      const int li = sym - 257;
      // The fixed code also has symbols 286 and 287, which would index past the length tables.
      if (li >= 29) throw std::runtime_error("bad length code");
      const int length = kLengthBase[li] + in.Bits(kLengthExtra[li]);
      const int di = dist.Decode(in);
      if (di >= 30) throw std::runtime_error("bad distance code");
      const size_t distance = static_cast<size_t>(kDistBase[di] + in.Bits(kDistExtra[di]));
      if (distance > out.size()) throw std::runtime_error("distance beyond the start");
      // Copies byte by byte because length may exceed distance, so the copy reads bytes it has
      // just written: after "ab", distance 2 and length 5 append "ababa".
      for (int i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
    }
  }
}

std::vector<uint8_t> Inflate(const std::vector<uint8_t>& zlib) {
  // The low four bits of the first byte name the method, 8 being deflate. The blocks start after
  // the two header bytes.
  if (zlib.size() < 2 || (zlib[0] & 0x0F) != 8) throw std::runtime_error("not zlib data");
  const std::vector<uint8_t> data(zlib.begin() + 2, zlib.end());
  BitReader in(data);
  std::vector<uint8_t> out;
  int last = 0;
  do {
    last = in.Bit();
    const int type = in.Bits(2);
    if (type == 0) {
      // A stored block goes on at the next byte boundary, after the unused bits of the header's
      // byte.
      in.AlignToByte();
      const int len = in.Byte() | (in.Byte() << 8);
      in.Byte();
      in.Byte();
      for (int i = 0; i < len; ++i) out.push_back(in.Byte());
    } else if (type == 1) {
      // The fixed code is not sent in the stream: both sides build it from these lengths, with 5
      // bits for each distance symbol.
      std::vector<int> lengths(288);
      for (int i = 0; i < 288; ++i)
        lengths[static_cast<size_t>(i)] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
      InflateBlock(in, out, Huffman(lengths), Huffman(std::vector<int>(30, 5)));
    } else if (type == 2) {
      const int nlit = in.Bits(5) + 257, ndist = in.Bits(5) + 1, ncode = in.Bits(4) + 4;
      static const int kOrder[] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                   11, 4,  12, 3, 13, 2, 14, 1, 15};
      std::vector<int> codeLengths(19);
      // The lengths come in kOrder, so a sender can leave off the rarely used ones at the end;
      // those stay 0, meaning unused.
      for (int i = 0; i < ncode; ++i) codeLengths[static_cast<size_t>(kOrder[i])] = in.Bits(3);
      const Huffman code(codeLengths);
      // Literal and distance lengths form one run, because a repeat may cross from the first set
      // into the second. They are split only once both are read.
      std::vector<int> lengths;
      while (static_cast<int>(lengths.size()) < nlit + ndist) {
        const int sym = code.Decode(in);
        if (sym < 16) {
          lengths.push_back(sym);
        } else {
          int repeat = 0, value = 0;
          // 16 repeats the previous length 3 to 6 times; 17 and 18 write 3 to 10 and 11 to 138
          // zeros, so value stays 0 for them.
          if (sym == 16) {
            if (lengths.empty()) throw std::runtime_error("repeat without a length");
            value = lengths.back();
            repeat = 3 + in.Bits(2);
          } else if (sym == 17) {
            repeat = 3 + in.Bits(3);
          } else {
            repeat = 11 + in.Bits(7);
          }
          lengths.insert(lengths.end(), static_cast<size_t>(repeat), value);
        }
      }
      const std::vector<int> litLengths(lengths.begin(), lengths.begin() + nlit);
      const std::vector<int> distLengths(lengths.begin() + nlit, lengths.begin() + nlit + ndist);
      InflateBlock(in, out, Huffman(litLengths), Huffman(distLengths));
    } else {
      throw std::runtime_error("bad block type");
    }
  } while (!last);
  return out;
}

// Each char goes through uint8_t first; where char is signed, a byte of 0x80 or more would
// otherwise spread ones into the higher bits. Four bytes must be present from at.
uint32_t Be32(const std::string& s, size_t at) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(s[at])) << 24) |
         (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 8) |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3]));
}

// Picks the neighbour closest to a + b - c, with ties going to a, then b. For a = 10, b = 20, c =
// 12 the estimate is 18, the distances are 8, 2 and 6, and the result is 20.
int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

Rgba PngImage::At(int x, int y) const {
  const size_t i =
      (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// The helpers report bad data by throwing; the catch below turns that into false and error. image
// may already hold a width and height by then.
bool DecodePng(const std::string& bytes, PngImage& image, std::string& error) {
  try {
    if (bytes.size() < 8 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
      throw std::runtime_error("no PNG signature");
    }
    int colourType = -1, channels = 0;
    std::vector<uint8_t> idat;
    // A chunk takes 12 bytes besides its data: length, type and checksum, 4 each.
    for (size_t at = 8; at + 12 <= bytes.size();) {
      const uint32_t length = Be32(bytes, at);
      const std::string type = bytes.substr(at + 4, 4);
      if (at + 12 + length > bytes.size()) throw std::runtime_error("chunk beyond the end");
      const size_t data = at + 8;
      if (type == "IHDR") {
        image.width = static_cast<int>(Be32(bytes, data));
        image.height = static_cast<int>(Be32(bytes, data + 4));
        const int depth = static_cast<uint8_t>(bytes[data + 8]);
        colourType = static_cast<uint8_t>(bytes[data + 9]);
        const int interlace = static_cast<uint8_t>(bytes[data + 12]);
        if (depth != 8 || (colourType != 2 && colourType != 6) || interlace != 0) {
          throw std::runtime_error("only 8-bit RGB or RGBA without interlace is read");
        }
        channels = colourType == 6 ? 4 : 3;
      } else if (type == "IDAT") {
        // The zlib stream may be cut between IDAT chunks at any byte, so the pieces are joined
        // before inflating.
        idat.insert(idat.end(), bytes.begin() + static_cast<std::ptrdiff_t>(data),
                    bytes.begin() + static_cast<std::ptrdiff_t>(data + length));
      } else if (type == "IEND") {
        break;
      }
      at += 12 + length;
    }
    // channels is set only by IHDR, so 0 also means that none was seen.
    if (channels == 0) throw std::runtime_error("no IHDR chunk");
    const std::vector<uint8_t> raw = Inflate(idat);
    const size_t stride = static_cast<size_t>(image.width) * static_cast<size_t>(channels);
    // Each row has one filter byte before its pixels: 2 RGB pixels make a stride of 6 but take 7
    // bytes in raw.
    if (raw.size() < (stride + 1) * static_cast<size_t>(image.height)) {
      throw std::runtime_error("too few pixel rows");
    }
    std::vector<uint8_t> pixels(stride * static_cast<size_t>(image.height));
    for (size_t y = 0; y < static_cast<size_t>(image.height); ++y) {
      const int filter = raw[y * (stride + 1)];
      const uint8_t* src = &raw[y * (stride + 1) + 1];
      uint8_t* row = &pixels[y * stride];
      const uint8_t* up = y > 0 ? &pixels[(y - 1) * stride] : nullptr;
      for (size_t i = 0; i < stride; ++i) {
        // a, b and c are the same channel of the pixels to the left, above and above left. They
        // come from rebuilt rows, not from src, and count as 0 outside the picture.
        const int a =
            i >= static_cast<size_t>(channels) ? row[i - static_cast<size_t>(channels)] : 0;
        const int b = up ? up[i] : 0;
        const int c =
            (up && i >= static_cast<size_t>(channels)) ? up[i - static_cast<size_t>(channels)] : 0;
        int v = src[i];
        switch (filter) {
          case 0:
            break;
          case 1:
            v += a;
            break;
          case 2:
            v += b;
            break;
          case 3:
            v += (a + b) / 2;
            break;
          case 4:
            v += Paeth(a, b, c);
            break;
          default:
            throw std::runtime_error("bad row filter");
        }
        // The sum wraps modulo 256, as the filters require: 200 + 100 is stored as 44.
        row[i] = static_cast<uint8_t>(v);
      }
    }
    image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    for (size_t p = 0; p < static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
         ++p) {
      for (size_t k = 0; k < 3; ++k)
        image.rgba[p * 4 + k] = pixels[p * static_cast<size_t>(channels) + k];
      // RGB has no alpha, so its pixels become opaque.
      image.rgba[p * 4 + 3] = channels == 4 ? pixels[p * 4 + 3] : 255;
    }
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace testing_support
