#include "Support/CompiledSchemas.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

bool compileSchemas(const QString& folder, const QByteArray& schemaList)
{
    QFile file(folder + QStringLiteral("/test.gschema.xml"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(schemaList);
    file.close();
    const QString compiler = QStandardPaths::findExecutable(QStringLiteral("glib-compile-schemas"));
    return !compiler.isEmpty() && QProcess::execute(compiler, {folder}) == 0;
}
