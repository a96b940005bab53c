#pragma once
// Pictures from files and memory streams, decoded by the image library, with the masks that
// make their transparent parts show what is behind them. Every loader answers a new picture
// that the caller owns, or none; no failure is reported.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "Codes.h"
#include "platform/core/Streams.h"
#include "platform/draw/Bitmap.h"
#include "platform/draw/Color.h"

// From the first bytes of encoded data; bytes that are missing count as 0.
TImageKind ImageKind(std::span<const std::uint8_t> bytes);

// The transparent colour a GIF89a declares in a graphic control extension that directly
// follows its global colour table (found nowhere else). Reads the first 790 bytes of the
// stream and puts its position back.
bool GifTransparentColor(platform::Stream& stream, platform::TColor& color);
bool GifTransparentColorOfFile(const std::string& fileName, platform::TColor& color);

// By what the file's first bytes say it is (the signature of a GIF87a or GIF89a, a PNG, a JPEG
// or a BMP), whatever its name says; only for bytes that none of them has, by the file name's
// extension (.bmp, .gif, .png, .jpg, .jpeg in any case, cut to five characters with the dot). A
// BMP the library cannot read goes to the platform's reader.
std::unique_ptr<platform::Bitmap> DecodeImageFile(const std::string& fileName);
// By ImageKind of the stream's bytes.
std::unique_ptr<platform::Bitmap> DecodeImageStream(const platform::MemoryStream& stream);

// maskKind on entry: None when no transparency is wanted, CornerColour for transparency by the
// bottom-left pixel. It becomes OwnTransparency when the data is a GIF that declares a
// transparent colour, or a PNG with pixels whose alpha is below half; mask then holds the mask
// made (none when no mask was made, and then there is no picture either). The picture is
// decoded once.
std::unique_ptr<platform::Bitmap> LoadImageFile(const std::string& fileName, TMaskKind& maskKind,
                                                std::unique_ptr<platform::Bitmap>& mask);
// None for no stream or one shorter than 20 bytes.
std::unique_ptr<platform::Bitmap> LoadImageStream(platform::MemoryStream* stream,
                                                  TMaskKind& maskKind,
                                                  std::unique_ptr<platform::Bitmap>& mask);

// A monochrome mask of image: 1 where its pixel has the colour (the bottom-left pixel's
// unless useGivenColor), 0 elsewhere. None for an empty or monochrome image.
std::unique_ptr<platform::Bitmap> MakeMask(const platform::Bitmap& image, bool useGivenColor,
                                           platform::TColor color);
