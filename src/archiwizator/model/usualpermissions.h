#pragma once

class QFileDevice;

// Temporary files are private to their owner; a finished copy or restored file gets
// the permissions any new file of the user would get.
bool giveUsualPermissions(QFileDevice& file);
