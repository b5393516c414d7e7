#pragma once

#include <QString>

#include <functional>

// Files the programs make beside the user's own never replace one: they take the
// first numbered name still free ("Anna Nowak (2).pdf", "kopia-…-2.zip").
namespace files {

// The n-th name to try, from 1.
using NameFor = std::function<QString(int n)>;

// The first of nameFor(1), nameFor(2)… that no entry in `folder` has. Names that
// differ only in case count as taken, as on the FAT sticks files travel on.
QString firstFreeName(const QString& folder, const NameFor& nameFor);

// Makes an entry under the first free name and returns its path. `claim(path)`
// makes it without replacing anything (an exclusive create, a rename that never
// replaces) and returns false when another program took the name first; the next
// free name is tried then. Anything else that fails throws from `claim`.
QString claimFreeName(const QString& folder, const NameFor& nameFor, const std::function<bool(const QString&)>& claim);

}  // namespace files
