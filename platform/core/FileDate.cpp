/*
 * Reads a file's modification time with stat and splits it into a calendar date in the local time
 * zone.
 */
#include "platform/core/FileDate.h"

#include <sys/stat.h>

#include <ctime>

namespace platform {

std::optional<Date> FileModificationDate(const std::string& fileName) {
    struct stat info {};
    if (::stat(fileName.c_str(), &info) != 0) return std::nullopt;
    std::tm local{};
    if (!::localtime_r(&info.st_mtime, &local)) return std::nullopt;
    // tm counts years from 1900 and months from 0.
    return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace platform
