#pragma once

#include <QString>

namespace vitaro::io {

// What a run leaves on disk until it ends in order: its working folder with the folder's
// lock, and the temporary files of writes under way. The names are kept in fixed storage so
// that removeLeftovers() can run in a signal handler.

// The working folder and its lock; empty names forget them.
void noteWorkingFolder(const QString& folder, const QString& lock);

// A temporary file made beside a target, until it is renamed or removed. Past a dozen at
// once the further ones are not kept (a run writes one or two at a time).
void noteTemporaryFile(const QString& path);
void forgetTemporaryFile(const QString& path);

// Removes the temporary files, then the working folder with all it holds (links are removed,
// never followed), then the lock. Only async-signal-safe system calls; nothing allocated.
void removeLeftovers() noexcept;

} // namespace vitaro::io
