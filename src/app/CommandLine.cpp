/*
 * Turns the argument list into a CommandLine value and supplies the help and version texts; it
 * opens no file and prints nothing. parseCommandLine first takes the output options out of the
 * list, then checks that they fit together and belong to an output, and last lets parse match what
 * is left against the option table. Each mistake returns at once as an Error action with a
 * message, so the first one found is the one reported.
 */
#include "CommandLine.h"

#include "formats/VisibleText.h"

namespace vitaro {

namespace {

struct Option {
    // An option with a single spelling has nullptr in the second place, which findOption skips.
    const char16_t* names[2];
    CommandLine::Action action;
    int files; // how many file arguments follow the option
};

// The options the program knows.
constexpr Option kOptions[] = {
    {{u"--help", u"-h"}, CommandLine::Action::Help, 0},
    {{u"--version", nullptr}, CommandLine::Action::Version, 0},
    {{u"--export", nullptr}, CommandLine::Action::Export, 2},
    {{u"--pdf", nullptr}, CommandLine::Action::Pdf, 2},
    {{u"--docx", nullptr}, CommandLine::Action::Docx, 2},
    {{u"--skills", nullptr}, CommandLine::Action::Skills, 1},
    {{u"--import", nullptr}, CommandLine::Action::Import, 2},
};

// Matches the whole argument, case included, and gives a pointer into the static table, so it
// stays valid; nullptr means the argument is no known option.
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
    CommandLine line;
    line.action = CommandLine::Action::Error;
    line.message = message;
    return line;
}

CommandLine withFiles(CommandLine::Action action, const QStringList& files)
{
    CommandLine line;
    line.action = action;
    line.files = files;
    return line;
}

// The action and its files, the layout options taken out.
CommandLine parse(const QStringList& args)
{
    // A single argument that is no option names a document to open.
    if (args.size() == 1 && !args.first().startsWith(u'-'))
        return withFiles(CommandLine::Action::Open, args);
    // args must not be empty. parseCommandLine sees to that by returning early for an empty list
    // and always keeping the first argument.
    const Option* option = findOption(args.first());
    if (!option)
        return error(QStringLiteral("知らない引数です: ") + text::visibleName(args.first()));
    // The number has to match exactly: --pdf needs two files, so args must hold three entries, and
    // --help followed by a file is an error too.
    if (args.size() - 1 != option->files)
        return error(QStringLiteral("引数の数が違います: ") + args.first());
    return withFiles(option->action, args.mid(1));
}

} // namespace

CommandLine parseCommandLine(const QStringList& given)
{
    // Without arguments the default CommandLine stands, with no option looked at.
    if (given.isEmpty())
        return {};
    // The options of an output may stand anywhere after the output's option.
    QStringList args;
    QString layout;
    bool address = false, strict = false, tailored = false;
    OutputSettings settings;
    QString profile;
    for (qsizetype i = 0; i < given.size(); ++i) {
        const QString& arg = given[i];
        // These options take the next argument as their value; the other output options are plain
        // switches.
        const bool valued = arg == u"--layout" || arg == u"--initials" || arg == u"--replace" ||
                            arg == u"--records" || arg == u"--since-years" || arg == u"--profile";
        // Everything that is no output option goes on to parse in its order. The first argument
        // goes there even if it is one, so "--strict" alone is reported as unknown. "--pdf a.vtr
        // --anonymous out.pdf --initials Y.T." leaves --pdf, a.vtr and out.pdf in args.
        if (i == 0 || (!valued && arg != u"--address" && arg != u"--anonymous" &&
                       arg != u"--strict")) {
            args << arg;
            continue;
        }
        // Checked before the index moves on, as the next line would read past the end of the list.
        if (valued && i + 1 == given.size())
            return error(arg + QStringLiteral(" の後に値がありません"));
        // The value is taken whatever it looks like, even with a leading dash, and ++i keeps the
        // loop from meeting it again as an argument.
        const QString value = valued ? given[++i] : QString();
        // Set by every output option but --layout, so that the checks after the loop also run for
        // one that leaves its variable empty, such as a blank --profile.
        tailored = tailored || arg != u"--layout";
        if (arg == u"--layout") {
            layout = value;
        } else if (arg == u"--profile") {
            profile = value;
        } else if (arg == u"--address") {
            address = true;
        } else if (arg == u"--strict") {
            strict = true;
        } else if (arg == u"--anonymous") {
            settings.anonymous = true;
        } else if (arg == u"--initials") {
            settings.initials = value;
        } else if (arg == u"--replace") {
            const auto pair = parseReplacement(value);
            if (!pair)
                return error(QStringLiteral("置き換えの指定が正しくありません: ") +
                             text::visibleName(value) + QStringLiteral("（例: 株式会社ABC銀行=大手銀行）"));
            // Replacements add up over repeated options, while for --layout, --profile and
            // --initials the last value wins.
            settings.replacements << *pair;
        } else if (arg == u"--records") {
            QString why;
            const auto numbers = parseRecordList(value, &why);
            if (!numbers)
                return error(text::visibleName(why));
            // The mode and the list are set together. A later --since-years would change the mode
            // but leave the list, which is how the check below notices that both were given.
            settings.records = OutputSettings::Records::Listed;
            settings.listed = *numbers;
        } else {
            bool ok = false;
            settings.sinceYears = value.toInt(&ok);
            // toInt gives 0 and clears ok for text that is no whole number, so "abc" and "0" are
            // both refused, as is 101.
            if (!ok || settings.sinceYears < 1 || settings.sinceYears > 100)
                return error(QStringLiteral("--since-years は 1 から 100 までの年数です: ") +
                             text::visibleName(value));
            settings.records = OutputSettings::Records::Recent;
        }
    }
    // The combinations are judged only now, when all arguments are known, so the order of the
    // options does not matter: --address may stand before --layout submission.
    if (!layout.isEmpty() || address || tailored) {
        // The first argument decides which action it is. A document name is not in the table and
        // gives nullptr, so output options after it are refused here, before parse sees them.
        const Option* output = findOption(args.first());
        if (!output || (output->action != CommandLine::Action::Export &&
                        output->action != CommandLine::Action::Pdf &&
                        output->action != CommandLine::Action::Docx))
            return error(QStringLiteral("出力の指定（--layout、--anonymous など）は --export、--pdf、--docx に付けます"));
        if (!layout.isEmpty() && layout != u"submission" && layout != u"standard")
            return error(QStringLiteral("知らないレイアウトです: ") + text::visibleName(layout) +
                         QStringLiteral("（submission か standard）"));
        // The standard layout and no layout at all are both refused here, as the address needs
        // submission named outright.
        if (address && layout != u"submission")
            return error(QStringLiteral("--address は --layout submission に付けます"));
        if (!settings.initials.isEmpty() && !settings.anonymous)
            return error(QStringLiteral("--initials は --anonymous に付けます"));
        if (!settings.listed.isEmpty() && settings.sinceYears > 0)
            return error(QStringLiteral("--records と --since-years は一緒に使えません"));
        // strict is kept outside settings and not tested here, which lets --strict go with a
        // profile.
        if (!profile.isEmpty() && (!layout.isEmpty() || address || !settings.changesNothing()))
            return error(QStringLiteral("--profile は --strict のほかの出力の指定と一緒に使えません"));
        // An empty profile could also mean that the option was not given, so the original list is
        // asked. A name of blanks alone counts as missing.
        if (given.contains(QStringLiteral("--profile")) && profile.trimmed().isEmpty())
            return error(QStringLiteral("--profile の後にプロファイルの名前がありません"));
    }
    // An Error from parse gets the fields below as well; its action and message stay as they are,
    // so the action has to be looked at first.
    CommandLine line = parse(args);
    // "standard" and no layout both give false here, so they mean the same to the caller.
    line.submission = layout == u"submission";
    line.address = address;
    line.settings = settings;
    line.strict = strict;
    line.profile = profile;
    return line;
}

// The options, file counts and the range of --since-years are written out by hand, so a change to
// kOptions or to the checks above has to be made here too.
QString usageText()
{
    return QStringLiteral(
        "使い方: vitaro [--help] [--version] [文書.vtr]\n"
        "        vitaro --export 文書.vtr 出力.xlsx [--layout submission [--address]] [写しの指定]\n"
        "        vitaro --pdf 文書.vtr 出力.pdf [--layout submission [--address]] [写しの指定]\n"
        "        vitaro --pdf 文書.vtr 出力.pdf --profile 名前 [--strict]\n"
        "        vitaro --docx 文書.vtr 出力.docx [写しの指定]\n"
        "        vitaro --skills 文書.vtr\n"
        "        vitaro --import ブック.xlsx 文書.vtr\n"
        "\n"
        "ヴィタロ！ (Vitaro) は職務経歴書を作るエディタです。\n"
        "引数なしで起動すると新しいシートでエディタを開き、文書ファイルを\n"
        "一つ指定すると、その文書を開いた状態でエディタを開きます。\n"
        "\n"
        "オプション:\n"
        "  -h, --help   この説明を表示して終了します。\n"
        "  --version    バージョンを表示して終了します。\n"
        "  --export 文書.vtr 出力.xlsx\n"
        "               ウィンドウを出さずに、文書.vtr のシートを Excel ブック 出力.xlsx\n"
        "               に出力します（拡張子のない名前には \".xlsx\" を付けます。同じ名前の\n"
        "               ファイルは置き換えます）。画面（ディスプレイ）は要りません。\n"
        "               エディタが表示するメッセージはすべて標準エラーに出力します。\n"
        "               終了コード: ブックを書き出せたとき 0、文書を開けなかったとき\n"
        "               またはブックを書き出せなかったとき 1（理由を表示します）、\n"
        "               引数の誤りは 2。Ctrl-C、SIGTERM、SIGHUP で中断したときは、\n"
        "               作業フォルダと書きかけのブックを削除して 130、143、129 で終了します。\n"
        "  --pdf 文書.vtr 出力.pdf\n"
        "               ウィンドウを出さずに、文書.vtr のシートを A4 の PDF 出力.pdf に\n"
        "               書き出します（拡張子のない名前には \".pdf\" を付けます。同じ名前の\n"
        "               ファイルは置き換えます）。レイアウトは --export と同じで、案件の途中で\n"
        "               ページを分けません。画面も表計算ソフトも要りません。メッセージは\n"
        "               標準エラーに出力します。終了コードと中断は --export と同じです。\n"
        "  --docx 文書.vtr 出力.docx\n"
        "               ウィンドウを出さずに、文書.vtr のシートを提出用の並びの Word 文書\n"
        "               出力.docx に書き出します（拡張子のない名前には \".docx\" を付けます。\n"
        "               同じ名前のファイルは置き換えます）。写しの指定と終了コードは --pdf と\n"
        "               同じです。\n"
        "  --layout submission\n"
        "               --export と --pdf で、提出用のレイアウト（見出し付きの表、\n"
        "               技術要素・経験年数、案件ごとの表）で出力します。--layout standard\n"
        "               または指定なしは従来のレイアウトです。\n"
        "  --address    提出用のレイアウトに住所の行を加えます。\n"
        "  --anonymous  --export と --pdf で、匿名化した写しを出力します。名前はイニシャルに、\n"
        "               生年月日は年齢になり、住所は出しません。出力の前に、名前・電話番号・\n"
        "               メールアドレス・郵便番号・URL・会社名の表記が残っていないか調べ、\n"
        "               見つかったものを「警告:」として表示します。\n"
        "  --initials Y.T.\n"
        "               匿名化した写しで名前の代わりに出すイニシャル（ローマ字の名前なら、\n"
        "               指定しなくても名前から作ります）。\n"
        "  --replace 元の語=置き換える語\n"
        "               写しのすべての文章で語を置き換えます（何度でも指定できます。全角・\n"
        "               半角と大文字・小文字は区別せず、長い語を先に置き換えます）。\n"
        "  --records 1,3-5\n"
        "               写しに入れる案件の番号（写しでは 1 から番号を振り直します）。\n"
        "  --since-years N\n"
        "               終わりが出力日から N 年以内の案件だけを写しに入れます。\n"
        "  --strict     匿名化した写しに名前などが残っていれば、何も書かずに 1 で終わります。\n"
        "  --profile 名前\n"
        "               エディタの「出力設定」で保存したプロファイル（本人用、匿名提出用など）の\n"
        "               形式と写しの指定で出力します（--strict のほかの指定とは一緒に使えません）。\n"
        "  --import ブック.xlsx 文書.vtr\n"
        "               ウィンドウを出さずに、Excel ブックのスキルシート（このプログラムが\n"
        "               出力したもの、または見出しの付いた他の様式）を読み取り、新しい文書\n"
        "               文書.vtr として保存します（拡張子のない名前には \".vtr\" を付けます）。\n"
        "               文書.vtr が既にあれば置き換えずに終了コード 2 で終わります。シートに\n"
        "               入らなかった値は「取り込めなかった値：」として標準エラーに出力します。\n"
        "               終了コード: 保存できたとき 0、ブックを読めなかったとき、または保存\n"
        "               できなかったとき 1。\n"
        "  --skills 文書.vtr\n"
        "               文書.vtr の案件から、環境・言語の項目ごとと担当範囲ごとの経験年数を\n"
        "               集計し、CSV（UTF-8）で標準出力に書きます。見出しは\n"
        "               区分,項目,経験月数,経験年数,案件数,最終年月 で、長い順に 1 行ずつ\n"
        "               続きます。= + - @ タブ CR で始まる欄には、表計算ソフトが\n"
        "               式として実行しないよう、先頭に ' を付けます。\n"
        "               制御文字は \\x1b のように表示します。画面は要りません。\n"
        "               終了コード: 書き出せたとき 0、\n"
        "               文書を開けなかったとき 1（理由は標準エラーに書きます）。\n");
}

QString versionText()
{
    // VITARO_VERSION has to be defined as a quoted string literal, since QStringLiteral accepts
    // nothing else. The line end is part of the text, as in the usage text.
    return QStringLiteral("ヴィタロ！ (Vitaro) ") + QStringLiteral(VITARO_VERSION) + u'\n';
}

} // namespace vitaro
