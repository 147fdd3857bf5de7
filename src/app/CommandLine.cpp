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
        "               printed), and 2 for wrong arguments. Interrupted by Ctrl-C,\n"
        "               SIGTERM or SIGHUP, it removes its working folder and the partial\n"
        "               workbook and exits with 130, 143 or 129.\n");
}

} // namespace vitaro
