#pragma once

#include <string>

// A fresh folder under $TMPDIR (or /tmp), removed with everything in it when
// the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::string &path() const { return m_path; }
    std::string file(const std::string &name) const { return m_path + "/" + name; }

    // Helpers for small fixtures.
    void write(const std::string &name, const std::string &bytes) const;
    std::string read(const std::string &name) const;

private:
    std::string m_path;
};
