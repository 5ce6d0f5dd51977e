#include "platform/ResourcePaths.h"

#include "platform/ResourceLookup.h"

namespace trivo {

namespace {

QIcon IconOfSizes(const char* stem, std::initializer_list<int> sizes) {
    InitShellResources();
    QIcon icon;
    for (int size : sizes)
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(QLatin1String(stem)).arg(size));
    return icon;
}

}  // namespace

QString MenuImagePath(int index) { return QStringLiteral(":/menu/%1.png").arg(index); }

QIcon ProgramIcon() { return IconOfSizes("trivo", {16, 24, 32, 48, 64, 128, 256}); }

QIcon ScoreListIcon() { return IconOfSizes("score", {16, 32, 48}); }

QUrl HelpDocumentUrl(int language) {
    InitShellResources();
    return QUrl(language == 1 ? QStringLiteral("qrc:/help/trivo-help-it.html")
                              : QStringLiteral("qrc:/help/trivo-help-en.html"));
}

}  // namespace trivo
