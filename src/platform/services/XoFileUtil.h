#pragma once
// The host's file utility. A relative path means a path under the writable
// folder; an absolute path is used as it is. A path with a ".." part is refused
// (false, logged): names built from outside input never leave the folder they
// were meant for. Errors come back as return values.
#include <string>

#include "platform/base/XoSingleton.h"

class XoFileUtil : public XoSingleton<XoFileUtil> {
public:
    // The writable folder, ending in a path separator, made when missing;
    // empty when there is none and it cannot be made (logged).
    std::string getWritablePath();
    // The folder where resource updates are installed (under the writable folder), with a separator.
    std::string getUpdateResourcePath();
    // The full path of a file by name: an absolute name as it is; else the first
    // that exists of the writable folder, the update folder and the resource
    // folder; else the resource folder's path for it. Empty for a refused name.
    std::string fullPathForFilename(const std::string& name);

    bool isFileExist(const std::string& path);
    bool isDirectoryExist(const std::string& path);
    // One level: the parent must exist. True when the folder exists afterwards.
    bool makeDirectory(const std::string& path);
    // True when a file was removed.
    bool removeFile(const std::string& path);

    // The path a relative or absolute name stands for; empty when refused.
    std::string resolve(const std::string& path);
    // True for a non-empty relative path without a ".." part: it stays below its base.
    static bool isSafeRelativePath(const std::string& path);
    // For a path below the writable folder: true when no folder on the way to
    // it (and, withLast, not the path itself) is a symbolic link, so that
    // writing or deleting there stays inside the folder; a link found is
    // logged. An absolute path is the caller's own: true.
    bool isLinkFree(const std::string& path, bool withLast);
};

// Folders in the writable directory.
class XoDataFile : public XoSingleton<XoDataFile> {
public:
    // Empties the folder and keeps it; true when it exists and is empty afterwards.
    bool removeDirectory(const std::string& path);
};
