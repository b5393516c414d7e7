#pragma once

// Qt takes file names and terminal text as UTF-8 whatever the locale says, but C
// libraries (libarchive's names) go by the locale's character type: under the C
// locale of a scheduled job they would refuse every Polish name. Call after the
// application object is made, which sets the locale from the environment.
void useUtf8CharacterType();
