/*
 * Turns RGBA frames into GIF bytes through giflib. The constructor writes the screen header and
 * loop block, AddFrame appends one image per call, and TakeBytes closes the stream and hands the
 * bytes over once, which is what Finish writes out. For each frame the pixels that differ from the
 * previous one are counted into coarse colour bins, the bins are cut into a palette, and the
 * pixels are dithered against it. Frames depend on those before them through the last source
 * pixels and the colours now on show, so they must arrive in playing order. Any failure marks the
 * encoder broken, and it then takes no more frames.
 */
#include "exports/GifWriter.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/storage/Files.h"

namespace Cobalune::Pottery::Exports {

namespace {

// ---- median cut ---------------------------------------------------------------------------

constexpr int kHistogramBits = 5;  // per channel: 32768 bins, fine enough for 255 colours
constexpr int kBins = 1 << (3 * kHistogramBits);

// The sums keep the full 8-bit values, so Mean gives the true average of the pixels counted, not
// the centre of the bin. Mean divides by count, so it must not be called on an empty bin;
// CutPalette drops those before anything is measured.
struct Bin {
  uint32_t count = 0;
  std::array<uint64_t, 3> sum{};
  float Mean(int channel) const { return float(sum[size_t(channel)]) / float(count); }
};

// The range is half-open, and the boxes of one cut never overlap. The spread and axis hold only
// for the range last given to Measure, so a change of begin or end needs a new Measure.
struct Box {
  size_t begin, end;  // a range of the non-empty bins
  double spread = 0;  // the colours' summed squared distance from their mean
  int axis = 0;       // the channel they spread along most
};

// The box's spread and the channel it spreads along most.
void Measure(const std::vector<Bin>& bins, Box& box) {
  double count = 0;
  std::array<double, 3> mean{};
  for (size_t i = box.begin; i < box.end; ++i) {
    count += bins[i].count;
    for (int c = 0; c < 3; ++c) mean[size_t(c)] += double(bins[i].sum[size_t(c)]);
  }
  // The box must hold at least one non-empty bin, or this divides by zero.
  for (double& m : mean) m /= count;
  std::array<double, 3> variance{};
  for (size_t i = box.begin; i < box.end; ++i) {
    for (int c = 0; c < 3; ++c) {
      const double d = bins[i].Mean(c) - mean[size_t(c)];
      // Each bin counts as its mean colour times its pixels. The sum is not divided by the count,
      // so crowded boxes weigh more: 100 pixels at a distance of 2 give 400 and beat 3 pixels at a
      // distance of 10, which give 300.
      variance[size_t(c)] += bins[i].count * d * d;
    }
  }
  box.axis = int(std::max_element(variance.begin(), variance.end()) - variance.begin());
  box.spread = variance[0] + variance[1] + variance[2];
}

// Splits the box at the median of its colours along its axis; false when it holds one bin.
bool Split(std::vector<Bin>& bins, Box& box, Box& second) {
  if (box.end - box.begin < 2) return false;
  const int axis = box.axis;
  // Only this box's own range is reordered, so the ranges held by the other boxes stay valid.
  std::sort(bins.begin() + long(box.begin), bins.begin() + long(box.end),
            [axis](const Bin& a, const Bin& b) { return a.Mean(axis) < b.Mean(axis); });
  uint64_t total = 0;
  for (size_t i = box.begin; i < box.end; ++i) total += bins[i].count;
  uint64_t below = 0;
  size_t at = box.begin;
  while (at < box.end - 1 && (below + bins[at].count) * 2 <= total) below += bins[at++].count;
  // With counts 6, 1, 1 the first bin alone passes half of the total 8, so the walk stops at begin
  // and the clamp moves the cut to begin + 1: {6} and {1, 1}. With 1, 1, 6 it stops at the last
  // bin: {1, 1} and {6}.
  at = std::clamp(at, box.begin + 1, box.end - 1);  // both halves keep a bin
  second = {at, box.end};
  box.end = at;
  Measure(bins, box);
  Measure(bins, second);
  return true;
}

// Gives RGB triples, fewer than maxColours when the bins run out first. With nothing counted it
// gives a single black entry, so a caller has a palette even for a frame without changes.
std::vector<uint8_t> CutPalette(std::vector<Bin> bins, int maxColours) {
  std::erase_if(bins, [](const Bin& b) { return b.count == 0; });
  if (bins.empty()) return {0, 0, 0};
  std::vector<Box> boxes{{0, bins.size()}};
  Measure(bins, boxes[0]);
  while (int(boxes.size()) < maxColours) {
    // The box whose colours spread most, of those that can still be split.
    Box* widest = nullptr;
    for (Box& b : boxes) {
      if (b.end - b.begin >= 2 && (!widest || b.spread > widest->spread)) widest = &b;
    }
    // Split fills a local box because widest points into the vector: push_back may move the boxes,
    // so it has to come after the last use of that pointer.
    Box second{};
    if (!widest || !Split(bins, *widest, second)) break;
    boxes.push_back(second);
  }
  std::vector<uint8_t> palette;
  palette.reserve(boxes.size() * 3);
  for (const Box& b : boxes) {
    uint64_t count = 0;
    std::array<uint64_t, 3> sum{};
    for (size_t i = b.begin; i < b.end; ++i) {
      count += bins[i].count;
      for (size_t c = 0; c < 3; ++c) sum[c] += bins[i].sum[c];
    }
    // Adding half the count rounds to the nearest level: a sum of 5 over 2 pixels gives (5 + 1) /
    // 2 = 3.
    for (size_t c = 0; c < 3; ++c) palette.push_back(uint8_t((sum[c] + count / 2) / count));
  }
  return palette;
}

// Packs the top five bits of each channel, red highest: (255, 128, 7) becomes 31, 16, 0 and so bin
// 31 * 1024 + 16 * 32 + 0 = 32256.
int BinOf(const uint8_t* rgb) {
  constexpr int shift = 8 - kHistogramBits;
  return (rgb[0] >> shift) << (2 * kHistogramBits) | (rgb[1] >> shift) << kHistogramBits | (rgb[2] >> shift);
}

void Count(std::vector<Bin>& bins, const uint8_t* rgb) {
  Bin& bin = bins[size_t(BinOf(rgb))];
  ++bin.count;
  for (size_t c = 0; c < 3; ++c) bin.sum[c] += rgb[c];
}

// ---- nearest colour -----------------------------------------------------------------------

// The nearest palette entry of a colour, remembered per cell of 4 levels a channel: a dithered
// frame asks for the same few thousand cells again and again.
class NearestColour {
 public:
  // One cell for each of 64 x 64 x 64 colours, -1 until it is first asked for. The palette is held
  // by reference, so it must outlive this object and stay unchanged, or the remembered answers go
  // stale.
  explicit NearestColour(const std::vector<uint8_t>& palette) : palette_(palette), cells_(size_t(1) << 18, -1) {}

  int operator()(int r, int g, int b) {
    // Each channel must lie in 0 to 255; a larger value would spill into its neighbour's bits or
    // past the table.
    const size_t cell = size_t(r >> 2) << 12 | size_t(g >> 2) << 6 | size_t(b >> 2);
    int16_t& found = cells_[cell];
    // Searches from the middle of the cell (13 becomes 12 + 2 = 14), so the answer does not depend
    // on which colour of the cell asked first.
    if (found < 0) found = int16_t(Search((r & ~3) + 2, (g & ~3) + 2, (b & ~3) + 2));
    return found;
  }

 private:
  int Search(int r, int g, int b) const {
    int best = 0, bestDistance = INT32_MAX;
    for (size_t i = 0; i + 2 < palette_.size(); i += 3) {
      const int dr = r - palette_[i], dg = g - palette_[i + 1], db = b - palette_[i + 2];
      // Weighted towards green, as the eye is: fewer visible errors for the same palette.
      const int distance = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
      if (distance < bestDistance) bestDistance = distance, best = int(i / 3);
    }
    return best;
  }

  const std::vector<uint8_t>& palette_;
  std::vector<int16_t> cells_;
};

// ---- giflib output ------------------------------------------------------------------------

int AppendBytes(GifFileType* gif, const GifByteType* data, int length) {
  // UserData is the pointer given to EGifOpen: the encoder's byte vector.
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  // giflib takes any other number than the length it asked for as a failed write.
  return length;
}

std::string GiflibError(int code) {
  const char* text = GifErrorString(code);
  return text ? text : "giflib error " + std::to_string(code);
}

struct Rectangle {
  int left = 0, top = 0, width = 0, height = 0;
};

}  // namespace

std::vector<uint8_t> MedianCutPalette(const uint8_t* rgb, size_t count, int maxColours) {
  std::vector<Bin> bins(kBins);
  for (size_t i = 0; i < count; ++i) Count(bins, rgb + 3 * i);
  return CutPalette(std::move(bins), std::clamp(maxColours, 1, 256));
}

// giflib keeps the address of bytes, so this lives on the heap and is never moved while the stream
// is open. The destructor's body runs before the members go, so bytes is still there for whatever
// closing writes.
struct GifWriter::Encoder {
  std::vector<uint8_t> bytes;
  GifFileType* gif = nullptr;
  bool broken = false;

  ~Encoder() {
    if (gif) EGifCloseFile(gif, nullptr);
  }
  std::string Problem() const { return gif ? GiflibError(gif->Error) : "the GIF is finished"; }
};

// A constructor has no way to report an error here, so a failure only sets broken and the first
// AddFrame tells of it. The delay is clamped to the 16 bits the format has for it.
GifWriter::GifWriter(int width, int height, int delayCentiseconds)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), delay_(std::clamp(delayCentiseconds, 0, 65535)),
      encoder_(std::make_unique<Encoder>()) {
  int error = 0;
  encoder_->gif = EGifOpen(&encoder_->bytes, AppendBytes, &error);
  if (!encoder_->gif) {
    encoder_->broken = true;
    return;
  }
  // Must come before the screen descriptor, which writes the version into the header; the
  // extension blocks belong to GIF89a.
  EGifSetGifVersion(encoder_->gif, true);
  // No global palette (each frame brings its own), then the loop: NETSCAPE2.0, count 0 = for ever.
  static const GifByteType kLoop[3] = {1, 0, 0};
  encoder_->broken = EGifPutScreenDesc(encoder_->gif, width_, height_, 8, 0, nullptr) != GIF_OK ||
                     EGifPutExtensionLeader(encoder_->gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
                     EGifPutExtensionBlock(encoder_->gif, 11, "NETSCAPE2.0") != GIF_OK ||
                     EGifPutExtensionBlock(encoder_->gif, 3, kLoop) != GIF_OK || EGifPutExtensionTrailer(encoder_->gif) != GIF_OK;
}

// Defined here because unique_ptr needs the complete Encoder to delete it, and the header only
// declares it.
GifWriter::~GifWriter() = default;

// A failure is final: the stream may end in half a frame, so nothing more may be appended.
bool GifWriter::Fail(std::string* error, const std::string& what) {
  encoder_->broken = true;
  if (error) *error = what;
  return false;
}

bool GifWriter::AddFrame(const uint8_t* rgba, bool bottomRowFirst, std::string* error) {
  if (encoder_->broken || !encoder_->gif) return Fail(error, "the GIF cannot be written: " + encoder_->Problem());
  const size_t pixels = size_t(width_) * size_t(height_);
  const bool first = frames_ == 0;
  // This frame as RGB, top row first.
  std::vector<uint8_t> rgb(pixels * 3);
  for (int y = 0; y < height_; ++y) {
    const uint8_t* from = rgba + size_t(bottomRowFirst ? height_ - 1 - y : y) * size_t(width_) * 4;
    uint8_t* to = &rgb[size_t(y) * size_t(width_) * 3];
    for (int x = 0; x < width_; ++x) std::memcpy(to + 3 * x, from + 4 * x, 3);
  }
  // Compares source with source, not with the dithered colours on show, which differ from the
  // source nearly everywhere. On the first frame previous_ is still empty, so `first` has to be
  // tested before it is read.
  const auto changed = [&](size_t i) { return first || std::memcmp(&rgb[3 * i], &previous_[3 * i], 3) != 0; };

  // The rectangle of what changed, and the palette of its changed colours.
  Rectangle area{width_, height_, 0, 0};
  // The area starts inside out (left at the width, right at -1), so the first changed pixel sets
  // all four edges, and right stays negative when there is none.
  int right = -1, bottom = -1;
  std::vector<Bin> bins(kBins);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const size_t i = size_t(y) * size_t(width_) + size_t(x);
      if (!changed(i)) continue;
      Count(bins, &rgb[3 * i]);
      area.left = std::min(area.left, x), area.top = std::min(area.top, y);
      right = std::max(right, x), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) area = {0, 0, 1, 1};  // nothing changed: one unchanged pixel keeps the frame's delay
  else area.width = right - area.left + 1, area.height = bottom - area.top + 1;
  std::vector<uint8_t> palette = CutPalette(std::move(bins), kMaxColours);
  palette.resize(256 * 3, 0);  // giflib wants a power of two; the last entry is "unchanged"
  if (first) shownRgb_.assign(pixels * 3, 0);

  // Floyd–Steinberg over the rectangle, serpentine, errors in sixteenths. Unchanged pixels keep
  // what they show and pass no error on: they already look as the frame before dithered them.
  NearestColour nearest(palette);
  const int w = area.width;
  std::vector<int> errorRows[2] = {std::vector<int>(size_t(w + 2) * 3, 0), std::vector<int>(size_t(w + 2) * 3, 0)};
  std::vector<GifByteType> indices(size_t(w) * size_t(area.height));
  for (int row = 0; row < area.height; ++row) {
    // The two rows swap roles by parity: what the last row wrote as below is read now as here. The
    // other still holds errors already used, so it is cleared before this row adds to it.
    std::vector<int>& here = errorRows[row % 2];
    std::vector<int>& below = errorRows[(row + 1) % 2];
    std::fill(below.begin(), below.end(), 0);
    const bool forward = row % 2 == 0;
    const int step = forward ? 1 : -1;
    for (int k = 0; k < w; ++k) {
      const int col = forward ? k : w - 1 - k;
      const size_t i = size_t(area.top + row) * size_t(width_) + size_t(area.left + col);
      GifByteType& index = indices[size_t(row) * size_t(w) + size_t(col)];
      // Errors that neighbours pushed to an unchanged pixel are dropped here, since its slot is
      // never read.
      if (!changed(i)) {
        index = kTransparentIndex;
        continue;
      }
      int wanted[3];
      for (int c = 0; c < 3; ++c)
        wanted[c] = std::clamp(int(rgb[3 * i + size_t(c)]) + here[size_t(col + 1) * 3 + size_t(c)] / 16, 0, 255);
      // The clamp above keeps each channel within the lookup's range. An error sum of 40
      // sixteenths on a level of 200 asks for 200 + 40 / 16 = 202.
      const int chosen = nearest(wanted[0], wanted[1], wanted[2]);
      const uint8_t* colour = &palette[size_t(chosen) * 3];
      // A colour the pixel shows already needs no new index: it stays transparent.
      index = !first && std::memcmp(colour, &shownRgb_[3 * i], 3) == 0 ? GifByteType(kTransparentIndex) : GifByteType(chosen);
      // Only a painted pixel changes what is on show; a transparent one leaves the earlier colour
      // standing.
      if (index != kTransparentIndex) std::memcpy(&shownRgb_[3 * i], colour, 3);
      for (int c = 0; c < 3; ++c) {
        // The shares 7, 3, 5 and 1 add up to 16, so the sums stay whole until they are read: an
        // error of 8 puts 56 ahead, and 24, 40 and 8 in the row below. Shares that fall outside
        // the rectangle's sides are lost. A pixel left transparent because its colour already
        // matched still passes its error on.
        const int e = wanted[c] - colour[c];
        const auto at = [&](std::vector<int>& line, int column) -> int& { return line[size_t(column + 1) * 3 + size_t(c)]; };
        if (col + step >= 0 && col + step < w) at(here, col + step) += e * 7, at(below, col + step) += e;
        if (col - step >= 0 && col - step < w) at(below, col - step) += e * 3;
        at(below, col) += e * 5;
      }
    }
  }

  GifFileType* gif = encoder_->gif;
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;  // each frame is drawn over the last
  control.UserInputFlag = false;
  control.DelayTime = delay_;
  // On the first frame every pixel counts as changed and nothing lies beneath it to show through,
  // so no index is declared transparent.
  control.TransparentColor = first ? NO_TRANSPARENT_COLOR : kTransparentIndex;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  std::array<GifColorType, 256> colours{};
  for (size_t k = 0; k < colours.size(); ++k) colours[k] = {palette[3 * k], palette[3 * k + 1], palette[3 * k + 2]};
  ColorMapObject* map = GifMakeMapObject(256, colours.data());
  if (!map) return Fail(error, "out of memory for the GIF's palette");
  // The graphics control block applies to the image that follows it, so it goes before the image
  // descriptor.
  bool written = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
                 EGifPutImageDesc(gif, area.left, area.top, area.width, area.height, false, map) == GIF_OK;
  for (int row = 0; written && row < area.height; ++row) {
    written = EGifPutLine(gif, &indices[size_t(row) * size_t(w)], w) == GIF_OK;
  }
  // giflib works from its own copy of the map, so this one is freed before the result is looked
  // at, on success and failure alike.
  GifFreeMapObject(map);
  if (!written) return Fail(error, "the GIF cannot be written: " + encoder_->Problem());
  // Kept only once the whole frame is written; the next frame is compared with these pixels.
  previous_ = std::move(rgb);
  ++frames_;
  return true;
}

std::vector<uint8_t> GifWriter::TakeBytes(std::string* error) {
  // Asking before any frame was added goes through Fail too, so it also ends the writer.
  if (frames_ == 0) {
    Fail(error, "the GIF has no frame");
    return {};
  }
  if (encoder_->broken || !encoder_->gif) {
    Fail(error, "the GIF cannot be written: " + encoder_->Problem());
    return {};
  }
  int code = 0;
  const int closed = EGifCloseFile(encoder_->gif, &code);
  // Cleared whatever closing returned, so that the destructor does not close the stream a second
  // time. Closing appends the trailer to bytes, which is why they are taken only afterwards.
  encoder_->gif = nullptr;
  encoder_->broken = true;  // no more frames
  if (closed != GIF_OK) {
    if (error) *error = "the GIF cannot be finished: " + GiflibError(code);
    return {};
  }
  return std::move(encoder_->bytes);
}

bool GifWriter::Finish(const std::filesystem::path& out, std::string* error) {
  // An empty result means failure, with the reason already in error. The bytes leave the writer
  // here, so a failed write to disk cannot be tried again with a second call.
  const std::vector<uint8_t> bytes = TakeBytes(error);
  return !bytes.empty() && plat::Files::WriteBytesAtomic(out, bytes, error);
}

}  // namespace Cobalune::Pottery::Exports
