#pragma once
// Reading the head of a file that the user controls, without ever stalling:
// only a regular file is read (a pipe, a device, a socket or a folder reads
// as missing), its open never waits (a pipe without a writer would block
// it), and no more than a given number of bytes is read (a link to
// /dev/zero or a gigabyte file would otherwise keep the reader busy).
#include <cstddef>
#include <string>

namespace RegularFile {

// Bytes receives the first MaxBytes bytes of the file Path (all of a shorter
// file). False, with Bytes empty, when Path does not name a regular file or
// cannot be opened; a read error ends the bytes where it happened.
bool ReadHead(const std::string& Path, std::size_t MaxBytes, std::string& Bytes);

} // namespace RegularFile
