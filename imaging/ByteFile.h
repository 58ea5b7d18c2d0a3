// A byte file the BMP encoder writes to, and its stdio implementation.
#pragma once

#include <cstdint>
#include <cstdio>

namespace zandrel {

class ByteFile {
public:
    virtual ~ByteFile() = default;
    virtual bool Close() = 0;
    virtual size_t Read(void* buffer, size_t size, size_t count) = 0;
    virtual size_t Write(const void* buffer, size_t size, size_t count) = 0;
    virtual bool Seek(long offset, int origin) = 0;
    virtual long Tell() = 0;
    virtual long Size() = 0;
    virtual bool Flush() = 0;
    virtual bool AtEnd() = 0;
    virtual int ErrorState() = 0;
    virtual bool PutByte(uint8_t byte) { return Write(&byte, 1, 1) == 1; }
    virtual int GetByte() = 0;
};

// Wraps a stdio stream. Made around a given stream it leaves closing to the caller;
// every operation on a file without a stream does nothing and returns its documented
// "nothing there" value.
class StdioFile : public ByteFile {
public:
    explicit StdioFile(std::FILE* stream = nullptr, bool closeWhenDone = false)
        : stream_(stream), closeWhenDone_(closeWhenDone) {}
    ~StdioFile() override;
    StdioFile(const StdioFile&) = delete;
    StdioFile& operator=(const StdioFile&) = delete;

    bool Close() override;
    size_t Read(void* buffer, size_t size, size_t count) override;
    size_t Write(const void* buffer, size_t size, size_t count) override;
    bool Seek(long offset, int origin) override;
    long Tell() override;
    long Size() override;
    bool Flush() override;
    bool AtEnd() override;
    int ErrorState() override;
    bool PutByte(uint8_t byte) override;
    int GetByte() override;

private:
    std::FILE* stream_;
    bool closeWhenDone_;
};

}  // namespace zandrel
