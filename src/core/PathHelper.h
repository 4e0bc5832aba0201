#pragma once
// Joining paths and server addresses. Joining a and b gives b when b is absolute
// (begins with "/") or a is empty; otherwise a, then one "/" unless a already ends
// with one, then b. So a base address may be given with or without its closing "/".
#include <string>
#include <vector>

struct PathHelper {
    /// firstString joined with each element in turn.
    static std::string CombineIntoPath(const std::string& firstString, const std::vector<std::string>& nextStrings);
    /// The local asset folder joined with file.
    static std::string GetAssetPathFromAppDataPath(const std::string& file);
    /// The persistent data folder joined with "Vuforia", then with file.
    static std::string GetDataSetPathFromAppDataPath(const std::string& file);
};
