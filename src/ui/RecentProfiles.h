#pragma once
// The last profiles opened or applied, kept in the settings for the context
// menu's "Recent profiles".

#include <QStringList>
#include <functional>

class QMenu;

namespace tessaline {

// How many profiles the list keeps.
inline constexpr int RecentProfileCount = 5;

// Puts the profile at `path` first in the list (as an absolute path, once),
// keeping the last RecentProfileCount.
void RememberRecentProfile(const QString& path);

// The list, most recent first, without the files that are gone.
QStringList RecentProfiles();

// Fills `menu` with the list, each entry calling `open` with its path; a
// disabled entry says when the list is empty.
void FillRecentProfilesMenu(QMenu& menu, const std::function<void(const QString& path)>& open);

}  // namespace tessaline
