// Snapshots of a screen page as RGB PNG files, for session scripts and bug reports.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/screen.h"

namespace platform {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng reports errors by longjmp; nothing in this scope may need a destructor between
// setjmp and the end of writing, so the buffers live in the caller.
bool WriteRows(std::FILE* file, int width, int height, std::vector<png_bytep>& rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Appends what libpng writes to a byte vector.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// As WriteRows, for a 4-bit palette image into memory.
bool WritePaletteRows(std::vector<uint8_t>& out, int width, int height, png_colorp palette,
                      std::vector<png_bytep>& rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  // Flat colours of a station screen compress well without filters, and quickly at a low level.
  png_set_compression_level(png, 3);
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_set_IHDR(png, info, width, height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

void TakePicture(const Screen& screen, ScreenPicture& out) {
  out.height = screen.height();
  for (int c = 0; c < 16; ++c) out.rgb[size_t(c)] = screen.blank() ? 0 : screen.Rgb(c);
  const uint8_t* pixels = screen.page(screen.visual_page());
  out.pixels.assign(pixels, pixels + size_t(Screen::kWidth) * size_t(out.height));
}

bool EncodePng(const ScreenPicture& picture, std::vector<uint8_t>& out) {
  const int width = Screen::kWidth, height = picture.height;
  if (height <= 0 || picture.pixels.size() < size_t(width) * size_t(height)) return false;
  png_color palette[16];
  for (int c = 0; c < 16; ++c) {
    const uint32_t rgb = picture.rgb[size_t(c)];
    palette[c] = {png_byte(rgb >> 16), png_byte(rgb >> 8), png_byte(rgb)};
  }
  // Two pixels a byte, the left one in the high nibble.
  std::vector<png_byte> image(size_t(width / 2) * size_t(height));
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = &picture.pixels[size_t(y) * size_t(width)];
    png_bytep row = &image[size_t(y) * size_t(width / 2)];
    rows[size_t(y)] = row;
    for (int x = 0; x < width; x += 2) row[x / 2] = png_byte((in[x] & 15) << 4 | (in[x + 1] & 15));
  }
  out.clear();
  return WritePaletteRows(out, width, height, palette, rows);
}

bool WritePng(const Screen& screen, int page, const std::string& path) {
  const int width = Screen::kWidth, height = screen.height();
  // What the display shows for each colour number; the doze mode shows nothing.
  uint32_t rgb[16];
  for (int c = 0; c < 16; ++c) rgb[c] = screen.blank() ? 0 : screen.Rgb(c);

  std::vector<png_byte> image(static_cast<size_t>(width) * height * 3);
  std::vector<png_bytep> rows(height);
  const uint8_t* pixels = screen.page(page);
  for (int y = 0; y < height; ++y) {
    png_bytep out = &image[static_cast<size_t>(y) * width * 3];
    rows[y] = out;
    for (int x = 0; x < width; ++x) {
      uint32_t c = rgb[pixels[y * width + x] & 15];
      *out++ = static_cast<png_byte>(c >> 16);
      *out++ = static_cast<png_byte>(c >> 8);
      *out++ = static_cast<png_byte>(c);
    }
  }

  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  bool ok = WriteRows(file.get(), width, height, rows);
  // A full disk shows only when the buffered bytes go out.
  std::FILE* f = file.release();
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) std::remove(path.c_str());
  return ok;
}

}  // namespace platform
