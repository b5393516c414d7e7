#pragma once

// Kills this process at a chosen point of a restore, counted, never timed: the
// helper's renames, removals and folder removals go through here.
namespace killpoints {

// From the `folderAt`-th rename of a staged file on, the first one onto a place
// where nothing is yet finds a folder there, made just before, so that the rename
// fails and the restore rolls back; the `killAt`-th rename, removal or folder
// removal after it (0: none) kills the process before it is done.
void armRollBack(int folderAt, int killAt);

// Kills the process before the `killAt`-th rename of a staged file.
void armRenames(int killAt);

// How many renames, removals and folder removals followed the failed rename.
int operationsAfterFailure();

}  // namespace killpoints
