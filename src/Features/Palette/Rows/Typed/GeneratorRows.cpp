#include "Features/Palette/Rows/Typed/GeneratorRows.h"

#include "Features/Palette/Answers/GeneratorAnswer.h"

namespace Features::Palette {

QList<Shell::Action> GeneratorRows::rows(const GeneratorAnswer& answer, int top, const Copy& copy)
{
    QList<Shell::Action> made;
    made.reserve(answer.lines.size());
    const bool secret = answer.isSecret;
    for (qsizetype i = 0; i < answer.lines.size(); ++i) {
        const GeneratorAnswer::Line& line = answer.lines[i];
        Shell::ActionFields fields{
            .id = QStringLiteral("generate.") + line.key,
            .title = line.title,
            .symbol = answer.symbol,
            .group = QStringLiteral("Developer"),
        };
        if (!line.subtitle.isEmpty())
            fields.subtitle = line.subtitle;
        fields.remembers = false;
        fields.scoreOffset = top - int(i);
        if (line.refusal) {
            fields.requirement = line.refusal;
        } else {
            fields.largeText = line.copies;
            fields.run = [copy, text = line.copies, secret] { copy(text, secret); };
        }
        if (line.alternate)
            fields.alternate = Shell::ActionAlternate{line.alternate->title, QStringLiteral("arrow.right.circle"),
                [copy, text = line.alternate->copies, secret] { copy(text, secret); }};
        made.append(Shell::Action(std::move(fields)));
    }
    return made;
}

} // namespace Features::Palette
