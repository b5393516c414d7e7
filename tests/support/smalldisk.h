#pragma once

#include <QString>

// A small file system of its own mounted on a folder, so that a full or read-only
// disk fails for real, even for root. Needs root; `mounted()` says whether it is there.
class SmallDisk {
public:
    SmallDisk(const QString& folder, int kilobytes = 64);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    // Takes every free byte, so the next write that needs space fails.
    void fill() const;
    void makeReadOnly() const;

private:
    QString folder_;
    bool mounted_ = false;
};
