#include "CommandLine.h"

namespace vitaro {

namespace {

struct Option {
    const char16_t* names[2];
    CommandLine::Action action;
    int files; // how many file arguments follow the option
};

// The options the program knows.
constexpr Option kOptions[] = {
    {{u"--help", u"-h"}, CommandLine::Action::Help, 0},
    {{u"--export", nullptr}, CommandLine::Action::Export, 2},
    {{u"--skills", nullptr}, CommandLine::Action::Skills, 1},
};

const Option* findOption(const QString& arg)
{
    for (const Option& option : kOptions)
        for (const char16_t* name : option.names)
            if (name && arg == QStringView(name))
                return &option;
    return nullptr;
}

CommandLine error(const QString& message)
{
    return {CommandLine::Action::Error, {}, message};
}

} // namespace

CommandLine parseCommandLine(const QStringList& args)
{
    if (args.isEmpty())
        return {};
    // A single argument that is no option names a document to open.
    if (args.size() == 1 && !args.first().startsWith(u'-'))
        return {CommandLine::Action::Open, args, {}};
    const Option* option = findOption(args.first());
    if (!option)
        return error(QStringLiteral("unknown argument: ") + args.first());
    if (args.size() - 1 != option->files)
        return error(QStringLiteral("wrong number of arguments for ") + args.first());
    return {option->action, args.mid(1), {}};
}

QString usageText()
{
    return QStringLiteral(
        "Usage: vitaro [--help] [FILE.vtr]\n"
        "       vitaro --export FILE.vtr OUT.xlsx\n"
        "       vitaro --skills FILE.vtr\n"
        "\n"
        "Vitaro (ヴィタロ！) writes Japanese job-history sheets (職務経歴書).\n"
        "Without arguments it opens the editor with a new sheet; with a\n"
        "document file, the editor with that document opened.\n"
        "\n"
        "Options:\n"
        "  -h, --help   Show this help and exit.\n"
        "  --export FILE.vtr OUT.xlsx\n"
        "               Export the sheet of FILE.vtr as the workbook OUT.xlsx (\".xlsx\"\n"
        "               is added to a name without an extension; an existing file is\n"
        "               replaced) without showing a window; no display is needed. Every\n"
        "               message the editor would show is printed on standard error.\n"
        "               Exits with 0 when the workbook was written, 1 when the document\n"
        "               could not be opened or the workbook not written (the reason is\n"
        "               printed), and 2 for wrong arguments.\n"
        "  --skills FILE.vtr\n"
        "               Print the years of experience per item of the environment and\n"
        "               language fields and per role, totalled over the project records\n"
        "               of FILE.vtr, as CSV (UTF-8) on standard output: the heading\n"
        "               区分,項目,経験月数,経験年数,案件数,最終年月, then one line per item,\n"
        "               longest first. No window or display is needed. Exits with 0 when\n"
        "               the table was printed, 1 when the document could not be opened\n"
        "               (the reason is printed on standard error).\n");
}

} // namespace vitaro
