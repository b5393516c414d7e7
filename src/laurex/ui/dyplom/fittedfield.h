#pragma once

class QLineEdit;

// The editor's text fields keep the window's design height. Their text takes the
// largest size of the desktop font at which accents and descenders stay whole, and
// again whenever the desktop font changes.
void keepTextWhole(QLineEdit& field);
