#pragma once

#include <host/ui/GraphicsPort.h>

#include <string_view>

// PNG and JPEG bytes may come from anyone, so they go only to libraries made for hostile input, with their limits on:
// each decode ends on its own, within a bound of time and memory that the sides allowed fix.
namespace Backends {

/// Decodes a PNG as straight red, green, blue and alpha: every colour type and depth, interlaced or not, with the
/// transparency of a tRNS chunk; gamma and background chunks change no pixel. A picture with a side over `maxSide`
/// is reduced to fit within `maxSide` in both sides, keeping its proportions: row by row as it is read, or, when it
/// is interlaced, once it is whole. Raises a `GraphicsError` that says what is wrong: bytes cut short, a chunk longer
/// than the file, a CRC error, bytes after the end, a side over `GraphicsPort::MaxTextureSide`.
Host::Ui::Bitmap ReadPng(std::string_view bytes, int maxSide);

/// Decodes a JPEG, grey, colour or in four channels (CMYK or YCCK, taken as Adobe writes them), as `ReadPng` does. A
/// large picture is decoded at the smallest of the library's scales that still covers `maxSide`. A progressive picture
/// may have up to 500 scans, and fewer the larger it is (128 at 4096 x 4096); any warning, such as data cut short, is
/// an error.
Host::Ui::Bitmap ReadJpeg(std::string_view bytes, int maxSide);

} // namespace Backends
