/*
 * Wraps a C stdio stream behind the ByteFile calls: each method forwards to the matching stdio
 * function when a stream is held, and otherwise returns a fixed fallback of 0, -1, false or true.
 * The stream is closed, by Close or by the destructor, only when closeWhenDone_ is set.
 */
#include "imaging/ByteFile.h"

namespace zandrel {

StdioFile::~StdioFile() {
    if (stream_ && closeWhenDone_) std::fclose(stream_);
}

bool StdioFile::Close() {
    // A stream that is not owned stays open and stays held, so reads and writes on it keep working
    // after Close.
    if (!stream_ || !closeWhenDone_) return true;
    const bool ok = std::fclose(stream_) == 0;
    // Cleared so that the destructor does not close the stream a second time.
    stream_ = nullptr;
    return ok;
}

size_t StdioFile::Read(void* buffer, size_t size, size_t count) {
    return stream_ ? std::fread(buffer, size, count, stream_) : 0;
}

size_t StdioFile::Write(const void* buffer, size_t size, size_t count) {
    return stream_ ? std::fwrite(buffer, size, count, stream_) : 0;
}

bool StdioFile::Seek(long offset, int origin) { return stream_ && std::fseek(stream_, offset, origin) == 0; }

long StdioFile::Tell() { return stream_ ? std::ftell(stream_) : 0; }

long StdioFile::Size() {
    if (!stream_) return -1;
    // The size is found by seeking to the end, then the saved position is restored so reads
    // continue where they were.
    const long position = std::ftell(stream_);
    std::fseek(stream_, 0, SEEK_END);
    const long size = std::ftell(stream_);
    std::fseek(stream_, position, SEEK_SET);
    return size;
}

bool StdioFile::Flush() { return stream_ && std::fflush(stream_) == 0; }

bool StdioFile::AtEnd() { return stream_ ? std::feof(stream_) != 0 : true; }

int StdioFile::ErrorState() { return stream_ ? std::ferror(stream_) : -1; }

bool StdioFile::PutByte(uint8_t byte) { return stream_ && std::fputc(byte, stream_) == byte; }

int StdioFile::GetByte() { return stream_ ? std::fgetc(stream_) : -1; }

}  // namespace zandrel
