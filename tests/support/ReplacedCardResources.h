// SPDX-License-Identifier: GPL-3.0-or-later
// Card pictures of a test's own in place of the built-in ones. While an object lives, the
// built-in card resources are taken away, and Provide() registers a resource file compiled by
// rcc at run time in their place; the destructor undoes both. The build passes the path of
// Qt's rcc as TRIVO_RCC.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QResource>
#include <QString>
#include <QTemporaryDir>
#include <vector>

#include "platform/ResourceLookup.h"

// Q_INIT_RESOURCE and Q_CLEANUP_RESOURCE name functions at global scope, so they cannot be
// used inside a namespace.
inline void RemoveBuiltInCardResources() { Q_CLEANUP_RESOURCE(cards); }
inline void RestoreBuiltInCardResources() { Q_INIT_RESOURCE(cards); }

namespace trivo::test {

class ReplacedCardResources {
  public:
    struct File {
        QString type;  // JPEG or BITMAP
        QString name;  // as the program asks for it, in capitals
        QByteArray bytes;
    };

    ReplacedCardResources() {
        InitShellResources();  // so that it cannot bring the cards back later
        RemoveBuiltInCardResources();
    }
    ~ReplacedCardResources() {
        if (!rcc_.isEmpty()) QResource::unregisterResource(rcc_);
        RestoreBuiltInCardResources();
    }
    ReplacedCardResources(const ReplacedCardResources&) = delete;
    ReplacedCardResources& operator=(const ReplacedCardResources&) = delete;

    static bool BuiltInCardsGone() { return !FindResourceData(kJpegType, u"PiacBack").has_value(); }

    // Compiles and registers these resources, in place of any given before. Returns what went
    // wrong; empty when they are in.
    QString Provide(const std::vector<File>& files) {
        if (!dir_.isValid()) return QStringLiteral("no temporary folder");
        if (!rcc_.isEmpty()) QResource::unregisterResource(rcc_);
        rcc_.clear();
        QString qrc = QStringLiteral("<RCC><qresource prefix=\"/\">\n");
        for (const File& f : files) {
            const QString file = f.type + u'_' + f.name;
            QFile out(dir_.filePath(file));
            if (!out.open(QIODevice::WriteOnly) || out.write(f.bytes) != f.bytes.size())
                return QStringLiteral("cannot write ") + out.fileName();
            qrc += QStringLiteral("<file alias=\"%1/%2\">%3</file>\n").arg(f.type, f.name, file);
        }
        qrc += QStringLiteral("</qresource></RCC>\n");
        QFile qrcFile(dir_.filePath(QStringLiteral("test.qrc")));
        if (!qrcFile.open(QIODevice::WriteOnly) || qrcFile.write(qrc.toUtf8()) < 0)
            return QStringLiteral("cannot write ") + qrcFile.fileName();
        qrcFile.close();
        const QString output = dir_.filePath(QStringLiteral("test.rcc"));
        QProcess rcc;
        rcc.start(QStringLiteral(TRIVO_RCC),
                  {QStringLiteral("-binary"), qrcFile.fileName(), QStringLiteral("-o"), output});
        if (!rcc.waitForFinished(30000)) return QStringLiteral("rcc did not finish");
        if (rcc.exitStatus() != QProcess::NormalExit || rcc.exitCode() != 0)
            return QStringLiteral("rcc failed: ") +
                   QString::fromLocal8Bit(rcc.readAllStandardError());
        if (!QResource::registerResource(output))
            return QStringLiteral("cannot register ") + output;
        rcc_ = output;
        return QString();
    }

  private:
    QTemporaryDir dir_;
    QString rcc_;
};

}  // namespace trivo::test
