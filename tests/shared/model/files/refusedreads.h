/*
 * Shared check that recordfile::read and files::readWhole both throw an IoError for an entry that
 * is no plain file, with the same code, path and kind.
 */
#pragma once

#include "shared/model/files/ioerror.h"
#include "shared/model/files/readwhole.h"
#include "shared/model/files/recordfile.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

// Both ways of reading a data file refuse `path` as no plain file, naming `kind`.
inline void expectReadersRefuse(const QString& path, const QString& kind) {
    for (const auto& read : std::initializer_list<std::function<void()>>{[&] { recordfile::read(path, 4); },
                                                                         [&] { files::readWhole(path, 100); }}) {
        // Each reader has its own try, so a failure of the first does not keep the second from
        // being checked.
        try {
            read();
            ADD_FAILURE() << "read through";
        } catch (const IoError& error) {
            EXPECT_EQ(error.code(), IoError::AccessDenied);
            EXPECT_EQ(error.path(), path);
            EXPECT_TRUE(error.text().contains(kind)) << error.text().toStdString();
        }
    }
}
