#include "Features/Compress/Photo/PhotoTypesHelper.h"

#include "Base/Log/Log.h"
#include "Base/Process/Subprocess.h"
#include "Features/Compress/Photo/PhotoSource.h"
#include "Features/Compress/Plan/MediaTypes.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

namespace Features::Compress {

QString PhotoTypesHelper::besideProgram()
{
    return QCoreApplication::applicationDirPath() + u'/' + QString::fromLatin1(executableName);
}

QSet<QString> PhotoTypesHelper::ask(const QString& executable, double limit)
{
    const std::optional<Base::Subprocess::Output> output = Base::Subprocess::run(executable, {}, limit, std::nullopt, 4096);
    if (!output || output->status != 0) {
        Base::Log::storage().error("The photo types helper {} gave no answer", Base::pub(executable));
        return {};
    }
    return read(output->standardOutBytes);
}

QByteArray PhotoTypesHelper::lines(const QSet<QString>& types)
{
    QStringList sorted(types.cbegin(), types.cend());
    std::sort(sorted.begin(), sorted.end());
    QByteArray text;
    for (const QString& type : std::as_const(sorted))
        text += type.toUtf8() + '\n';
    return text;
}

QSet<QString> PhotoTypesHelper::read(const QByteArray& lines)
{
    QSet<QString> types;
    for (const QByteArray& line : lines.split('\n')) {
        const QString type = QString::fromUtf8(line);
        // The one table of type ids knows every type a copy is made in.
        if (MediaTypes::fileExtension(type) != QLatin1String("img"))
            types.insert(type);
    }
    return types;
}

int PhotoTypesHelper::main()
{
    const QByteArray text = lines(PhotoSource::writableTypes());
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace Features::Compress
