/*
 * Gives an open file mode 0666 less the process umask, through its descriptor.
 */
#include "archiwizator/model/usualpermissions.h"

#include <QFileDevice>

#include <sys/stat.h>

bool giveUsualPermissions(QFileDevice& file) {
    // The umask can be read only by setting it, hence the second call.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return ::fchmod(file.handle(), 0666 & ~mask) == 0;
}
