/*
 * Gives each test a temporary config folder and puts the environment back afterwards, with helpers
 * that read and write files by names relative to that folder.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Points XDG_CONFIG_HOME at a fresh folder for the test.
class ConfigHomeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        saved = qgetenv("XDG_CONFIG_HOME");
        // qgetenv gives an empty array for an unset variable as well as an empty one; this flag
        // lets TearDown tell them apart.
        hadValue = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    }
    void TearDown() override
    {
        if (hadValue)
            qputenv("XDG_CONFIG_HOME", saved);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    QString path(const QString &name) const { return dir.path() + QLatin1Char('/') + name; }

    // A file that cannot be opened reads as empty, so an empty result does not prove that it
    // exists.
    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void write(const QString &name, const QByteArray &bytes) const
    {
        // Names may hold a subfolder, as in "pelory/HKLM.ini", which has to exist before the file
        // can be opened.
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir;
    QByteArray saved;
    bool hadValue = false;
};
