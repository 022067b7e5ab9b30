/*
 * Emits reports without windows: runBatch parses and checks the command line, reads the password,
 * and hands both to a BatchRun, which connects to exactly one database, logs in through the login
 * dialog's own steps, fills the criteria as the main window would, dispatches the report and
 * writes its files. BatchRun keeps the parser, the password, one set of criteria and scripted
 * messages shared by every job of the run; run() always logs off, even when a job throws. Failures
 * of the tool's own checks travel as BatchError up to runBatch, or, in a bundle, up to the loop
 * over jobs, where they are printed and the next job runs. The exit code is one of kWritten,
 * kNoData, kLoginRefused and kOtherError.
 */
#include "tools/relatorios-batch/Batch.h"

#include "app/core/Catalogue.h"
#include "app/core/DemoDatabase.h"
#include "app/core/Dispatch.h"
#include "app/core/Operacoes.h"
#include "app/core/Startup.h"
#include "data/DMprincipal.h"
#include "data/ReportRegistry.h"
#include "db/Connection.h"
#include "db/Value.h"
#include "embedded/Install.h"
#include "report/Layout.h"
#include "report/LayoutCheck.h"
#include "report/PageModel.h"
#include "report/PageSinks.h"
#include "report/Render.h"
#include "report/Table.h"
#include "report/TableWriters.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>

namespace rel::tools {

namespace {

// A failure of the run's own checks (options, names not found): the text
// goes to stderr and the run ends with kOtherError.
struct BatchError {
    // Already a complete message for the operator, printed as it is.
    QString text;
};

// The files one report is written to: output option ("pdf", "csv", ...)
// to path.
struct Outputs {
    // Keyed by the option's name; at() throws std::out_of_range for a missing key, so each caller
    // asks has() first.
    std::map<QString, QString> paths;
    bool has(const char* option) const { return paths.count(QString::fromLatin1(option)) > 0; }
    const QString& at(const char* option) const { return paths.at(QString::fromLatin1(option)); }
};

// The single-report outputs that request() copies into Outputs; "fetch" is not a file and is
// checked on its own.
const char* const kOutputOptions[] = {"pdf", "text", "png", "layout-check", "csv", "xlsx"};

// The formats of a bundle (--formats) and their files' extensions.
struct BundleFormat {
    const char* name;
    const char* extension;
};
// This order is the order in which a bundle's files are named in its "gravado" line.
constexpr BundleFormat kBundleFormats[] = {{"pdf", ".pdf"}, {"xlsx", ".xlsx"}, {"csv", ".csv"}, {"text", ".txt"}};

// A bundle file's name: the caption and, for an entry with a period, its
// first and last day ("Posições_2024-03-01_2024-03-31"). Accents stay;
// characters file systems or shells refuse become "-".
QString bundleName(const QString& caption, const std::optional<std::pair<QDate, QDate>>& period)
{
    // A caption "A/B: x" without a period gives "A-B- x"; the period's dates are ISO and hold only
    // digits and "-".
    QString name = caption;
    if (period)
        name += QStringLiteral("_%1_%2").arg(period->first.toString(Qt::ISODate), period->second.toString(Qt::ISODate));
    // Each QChar is replaced in place; the halves of a surrogate pair are neither control
    // characters nor listed, so they stay.
    for (QChar& c : name)
        if (c.category() == QChar::Other_Control || QStringView(u"/\\:*?\"<>|").contains(c))
            c = u'-';
    return name;
}

// Flushed after every line, so each job's verdict shows while the bundle goes on.
void printLine(QTextStream& err, const QString& text)
{
    err << text << '\n';
    err.flush();
}

// Both parts are parsed before the check, but the size test comes first, so text[10] is read only
// when the text has 19 characters; "01/03/2024T00:00:00" or a trailing blank is refused.
QDateTime parseInstant(const QString& option, const QString& text)
{
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("dd/MM/yyyy"));
    const QTime time = QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss"));
    if (text.size() != 19 || text[10] != QLatin1Char(' ') || !date.isValid() || !time.isValid())
        throw BatchError{QStringLiteral("Data inválida em --%1: \"%2\" (use dd/mm/aaaa hh:mm:ss)").arg(option, text)};
    return db::naiveDateTime(date, time); // wall clock: a DST-skipped midnight is valid
}

// Any text QString::toInt refuses, or one outside int's range, is a BatchError naming the option.
int parseKey(const QString& option, const QString& text)
{
    bool ok = false;
    const int key = text.toInt(&ok);
    if (!ok)
        throw BatchError{QStringLiteral("Valor inválido em --%1: \"%2\" (use um número)").arg(option, text)};
    return key;
}

// A teleevent selection as the dialog would leave it: comma-separated
// decimal codes (the empty text: nothing chosen). Anything else is refused,
// for these codes end up in the report's SQL.
data::CodeList parseCodes(const QString& option, const QString& text)
{
    // The empty text is a valid empty selection, not an error.
    data::CodeList codes;
    if (text.isEmpty())
        return codes;
    // "1,,2" holds an empty item and "+5" is not all ASCII digits, so both are refused; digits of
    // other scripts pass isDigit but fail the below-128 test, and a code too long for qint64 fails
    // toLongLong.
    for (const QString& item : text.split(QLatin1Char(','))) {
        bool ok = false;
        const qint64 code = item.toLongLong(&ok);
        const bool digitsOnly = !item.isEmpty() && std::all_of(item.begin(), item.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
        if (!ok || !digitsOnly)
            throw BatchError{QStringLiteral("Lista inválida em --%1: \"%2\" (use códigos numéricos separados por vírgula)").arg(option, text)};
        codes.push_back(code);
    }
    return codes;
}

// The text chosen among the entries of a loaded list; `notFound` names
// what was looked for.
QString choose(const data::MemoryList& list, const QString& wanted, const QString& notFound)
{
    // The match is exact and case-sensitive; the returned text is the one asked for.
    if (!list.items.contains(wanted))
        throw BatchError{QStringLiteral("%1: \"%2\"").arg(notFound, wanted)};
    return wanted;
}

// A pointer to a CriteriaValues member, so one table serves both to clear and to set the flags.
struct SatelliteOption {
    const char* name;
    bool data::CriteriaValues::*flag;
};

constexpr SatelliteOption kSatelliteOptions[] = {
    {"skywave", &data::CriteriaValues::chkSkywave},
    {"sectrack", &data::CriteriaValues::chkSecTrack},
    {"iridium", &data::CriteriaValues::chkIridium},
    {"satamatics", &data::CriteriaValues::chkSatamatics},
    {"telecomandos", &data::CriteriaValues::chkTelecomandos},
    {"teleeventos", &data::CriteriaValues::chkTeleeventos},
};

void setSatelliteOptions(data::CriteriaValues& v, const QString& list)
{
    // Every flag is cleared first: naming some options turns all the others off, and a list of
    // only commas leaves them all off.
    for (const SatelliteOption& o : kSatelliteOptions)
        v.*o.flag = false;
    // "Skywave, IRIDIUM" sets skywave and iridium; an unknown name is reported as typed, before
    // trimming.
    for (const QString& name : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString wanted = name.trimmed().toLower();
        bool known = false;
        for (const SatelliteOption& o : kSatelliteOptions) {
            if (wanted == QLatin1String(o.name)) {
                v.*o.flag = true;
                known = true;
            }
        }
        if (!known)
            throw BatchError{QStringLiteral("Opção de satélite desconhecida: \"%1\" "
                                            "(use skywave, sectrack, iridium, satamatics, telecomandos, teleeventos)")
                                 .arg(name)};
    }
}

class BatchRun {
public:
    // Messages the data module would show in a window are echoed to err, and defaultAnswer is set
    // to false for the scripted ones.
    BatchRun(QCommandLineParser& args, QString password, const data::ReportRegistry& registry, QTextStream& err)
        : args_(args), password_(std::move(password)), registry_(registry), err_(err)
    {
        messages_.defaultAnswer = false;
        messages_.echo = [this](const data::ScriptedMessages::Entry& e) { printLine(err_, e.text); };
    }

    int run()
    {
        // The relatorios connection gets its target before TDMprincipal is built on it; a failed
        // ConectaBanco ends the run with kOtherError.
        connect();
        data::TDMprincipal dm(db::Connection::relatorios(), criteria_, messages_);
        if (!dm.ConectaBanco())
            return kOtherError;
        if (!login(dm))
            return kLoginRefused;
        // Logoff runs on both paths; the exception is rethrown unchanged for runBatch to report.
        int code = kOtherError;
        try {
            code = request(dm);
        } catch (...) {
            logoff(dm);
            throw;
        }
        logoff(dm);
        return code;
    }

private:
    QString value(const char* name) const { return args_.value(QString::fromLatin1(name)); }
    bool isSet(const char* name) const { return args_.isSet(QString::fromLatin1(name)); }

    void connect()
    {
        // Exactly one of the three must be given: none and two are refused alike.
        const int targets = int(isSet("database")) + int(isSet("demo")) + int(isSet("dsn"));
        if (targets != 1)
            throw BatchError{QStringLiteral("Indique um e só um banco: --database ARQUIVO, --demo ou --dsn NOME")};
        // Called before any target is set.
        embedded::install();
        db::Target target;
        if (isSet("database"))
            target = db::Target::sqlite(value("database"));
        else if (isSet("dsn"))
            target = db::Target::dsn(value("dsn"));
        else
            target = db::Target::sqlite(app::ensureDemoDatabase());
        db::Connection::relatorios().setTarget(target);
    }

    bool login(data::TDMprincipal& dm)
    {
        // The lambda replays the window's order: open, show, leave the operator field, then press
        // Ok with the password unless Ok stays disabled; its result is the operation the dialog
        // chose.
        const QString operador = value("login");
        app::Operacoes dialog(dm);
        const app::LoginResult result = app::Login(dm, [&] {
            dialog.abreLogin();
            dialog.FormShow();
            dialog.edOperadorExit(operador);
            // The window would leave "&Ok" disabled; say why instead.
            if (!dialog.okHabilitado())
                printLine(err_, QStringLiteral("Excedido número de tentativas!"));
            else
                dialog.btnOkClick(operador, password_);
            return dialog.operacaoEscolhida();
        });
        // Kept for offered() and the --all-vehicles check.
        supervisor_ = result.supervisor;
        return result.kind == app::LoginResult::Kind::Accepted;
    }

    void logoff(data::TDMprincipal& dm)
    {
        try {
            // A failing logoff is printed instead of thrown, so it never replaces an exception
            // already in flight.
            dm.Logoff();
        } catch (const std::exception& e) {
            printLine(err_, QString::fromUtf8(e.what()));
        }
    }

    // The main window's start-up lists and period, then the criteria given.
    void setCriteria(data::TDMprincipal& dm, const app::CatalogueEntry& entry)
    {
        // Start-up defaults first, then the options over them; the vehicles are loaded for the
        // carrier already chosen, so --vehicle is looked up among that carrier's vehicles.
        data::CriteriaValues& v = criteria_.values;
        if (isSet("all-vehicles") && !supervisor_)
            throw BatchError{QStringLiteral("--all-vehicles (\"Todos\") é só para supervisores e gerentes")};
        v.rbTodosVeic = isSet("all-vehicles");

        data::MemoryList carriers(/*sorted=*/true);
        dm.CarregaTransp(carriers);
        // The default carrier is the window's preselection; --carrier must name an entry of the
        // same list.
        carriers.select(app::carrierPreselection(carriers.items));
        v.CmbBxTransp = isSet("carrier") ? choose(carriers, value("carrier"), QStringLiteral("Transportadora não encontrada"))
                                         : carriers.selectedText();

        data::MemoryList vehicles;
        // The carrier's text is trimmed before it selects the vehicles.
        dm.CarregaVeiculos(vehicles, v.CmbBxTransp.trimmed());
        v.CmbBxVeiculo = isSet("vehicle") ? choose(vehicles, value("vehicle"), QStringLiteral("Veículo não encontrado"))
                                          : vehicles.selectedText();

        // When there is no initial period the dates stay as runJob cleared them, unless --from or
        // --to sets them.
        if (const auto periodo = app::periodoInicial(dm)) {
            v.PkDataInicial = periodo->inicio;
            v.PkDataFinal = periodo->fim;
        }
        if (isSet("from"))
            v.PkDataInicial = parseInstant(QStringLiteral("from"), value("from"));
        if (isSet("to"))
            v.PkDataFinal = parseInstant(QStringLiteral("to"), value("to"));

        app::CriteriaEnabled enabled;
        // applyChoice tells which lists the entry needs loaded; only those loads are made, in this
        // order.
        const app::ChoiceActions actions = app::applyChoice(entry, enabled);
        if (actions.carregaBxClasse) {
            data::MemoryList classes;
            dm.CarregaBxClasse(classes);
            classes.select(0);
            v.CmbBxClasse = classes.selectedText();
        }
        // Unlike carrier and vehicle, --class is taken as given, without checking it against the
        // loaded list.
        if (isSet("class"))
            v.CmbBxClasse = value("class");
        if (actions.abreGrupos)
            dm.AbreGrupos();
        if (actions.abreModelos)
            dm.AbreModelos();

        v.chkSinalVida = isSet("life-signal");
        if (isSet("satellite-options"))
            setSatelliteOptions(v, value("satellite-options"));
        if (isSet("function-group"))
            v.lcmb_grupo = parseKey(QStringLiteral("function-group"), value("function-group"));
        if (isSet("function"))
            v.lcmb_funcprog = parseKey(QStringLiteral("function"), value("function"));
        // Refused before either is applied; complete sets 0, summary sets 1, the same values
        // bundle() uses for its two captions.
        if (isSet("summary") && isSet("complete"))
            throw BatchError{QStringLiteral("Use --summary ou --complete, não os dois")};
        if (isSet("complete"))
            v.cmb_funcprog = 0;
        if (isSet("summary"))
            v.cmb_funcprog = 1;
        if (isSet("transition-model"))
            v.lcmb_modelo = parseKey(QStringLiteral("transition-model"), value("transition-model"));
        if (isSet("teleevents"))
            v.ListaTeleeventos = parseCodes(QStringLiteral("teleevents"), value("teleevents"));
        if (isSet("occurrences"))
            v.ListaOcorrencias = parseCodes(QStringLiteral("occurrences"), value("occurrences"));
    }

    // Entries the window would not offer this operator are refused.
    bool offered(const data::TDMprincipal& dm, const app::CatalogueEntry& entry) const
    {
        // An entry hidden until unlocked is offered only to the operator named DIVIREVE in any
        // case; a supervisor-only entry needs supervisor_.
        const bool hidden = entry.hiddenUntilUnlocked && dm.OperadorLogado.Nome.toUpper() != QLatin1String("DIVIREVE");
        return !hidden && (!entry.supervisorOnly || supervisor_);
    }

    const app::CatalogueEntry& entryFor(const data::TDMprincipal& dm, const QString& caption) const
    {
        // A null result means no catalogue entry has that caption.
        const app::CatalogueEntry* entry = app::findEntryByCaption(caption);
        if (!entry)
            throw BatchError{QStringLiteral("Relatório desconhecido: \"%1\"").arg(caption)};
        if (!offered(dm, *entry))
            throw BatchError{QStringLiteral("Relatório não disponível para este operador: \"%1\"").arg(caption)};
        return *entry;
    }

    // One report of the run: an entry and, for the programmable functions,
    // the report type (-1: as the options say).
    struct Job {
        const app::CatalogueEntry* entry;
        // 0 or 1 overrides cmb_funcprog after the options are applied.
        int variant = -1;
        QString caption; // as named in the summary and the files
    };

    // One job: the criteria, the dispatch, the files.
    int runJob(data::TDMprincipal& dm, const Job& job, const std::function<Outputs()>& outputs)
    {
        // Criteria are reset for every job, so nothing from the previous job of a bundle reaches
        // this one; the variant is set after setCriteria so --summary or --complete cannot undo
        // it.
        criteria_.values = {};
        setCriteria(dm, *job.entry);
        if (job.variant >= 0)
            criteria_.values.cmb_funcprog = job.variant;
        app::Dispatcher dispatcher(dm, registry_);
        // outputs() is called only when the report is ready, after setCriteria, so a bundle's file
        // names use this job's period.
        switch (dispatcher.request(job.entry->nameText())) {
        case app::Dispatcher::Outcome::Ready:
            write(*dispatcher.RelatorioAtual(), job.caption, outputs());
            return kWritten;
        case app::Dispatcher::Outcome::NoData:
            return kNoData;
        default:
            return kOtherError;
        }
    }

    int request(data::TDMprincipal& dm)
    {
        // Without --out-dir checkRequired has ensured exactly one --report and at least one output
        // option.
        if (!isSet("out-dir")) {
            const app::CatalogueEntry& entry = entryFor(dm, value("report"));
            return runJob(dm, {&entry, -1, entry.captionText()}, [this] {
                Outputs o;
                for (const char* option : kOutputOptions)
                    if (isSet(option))
                        o.paths[QString::fromLatin1(option)] = value(option);
                return o;
            });
        }
        return bundle(dm);
    }

    // --all or several --report into --out-dir: every report is tried; a
    // failure is reported and the next one runs.
    int bundle(data::TDMprincipal& dm)
    {
        const QString dir = value("out-dir");
        // mkpath also succeeds when the directory already exists.
        if (!QDir().mkpath(dir))
            throw BatchError{QStringLiteral("Não foi possível criar a pasta \"%1\"").arg(dir)};
        std::vector<const BundleFormat*> formats;
        // The option defaults to "pdf"; names are trimmed, so "pdf, csv" works, but compared
        // case-sensitively.
        for (const QString& name : value("formats").split(u',', Qt::SkipEmptyParts)) {
            const auto* f = std::find_if(std::begin(kBundleFormats), std::end(kBundleFormats),
                                         [&](const BundleFormat& b) { return name.trimmed() == QLatin1String(b.name); });
            if (f == std::end(kBundleFormats))
                throw BatchError{QStringLiteral("Formato desconhecido em --formats: \"%1\" (use pdf, xlsx, csv, text)").arg(name)};
            formats.push_back(f);
        }
        if (formats.empty())
            throw BatchError{QStringLiteral("Indique ao menos um formato em --formats (pdf, xlsx, csv, text)")};

        std::vector<Job> jobs;
        const auto add = [&](const app::CatalogueEntry& e) {
            // Without --summary/--complete both programmable-function reports.
            if (e.rule == app::ChoiceRule::F && !isSet("summary") && !isSet("complete")) {
                jobs.push_back({&e, 0, e.captionText() + QStringLiteral(" - Completo")});
                jobs.push_back({&e, 1, e.captionText() + QStringLiteral(" - Resumido")});
            } else {
                jobs.push_back({&e, -1, e.captionText()});
            }
        };
        // --all silently skips entries not offered; named reports go through entryFor, whose
        // refusal ends the whole bundle before any job runs.
        if (isSet("all")) {
            for (const app::CatalogueEntry& e : app::catalogue())
                if (offered(dm, e))
                    add(e);
        } else {
            for (const QString& caption : args_.values(QStringLiteral("report")))
                add(entryFor(dm, caption));
        }

        int failed = 0;
        // `written` is filled inside the outputs lambda, so it lists files only for a job whose
        // report was ready; a BatchError or std::exception is printed and the loop goes on, while
        // EndProgram ends the run.
        for (const Job& job : jobs) {
            int code = kOtherError;
            QStringList written;
            try {
                code = runJob(dm, job, [&] {
                    app::CriteriaEnabled enabled;
                    app::applyChoice(*job.entry, enabled);
                    std::optional<std::pair<QDate, QDate>> period;
                    if (enabled.periodo)
                        period = {criteria_.values.PkDataInicial.date(), criteria_.values.PkDataFinal.date()};
                    const QString base = bundleName(job.caption, period);
                    Outputs o;
                    for (const BundleFormat* f : formats) {
                        written << base + QString::fromLatin1(f->extension);
                        o.paths[QString::fromLatin1(f->name)] = QDir(dir).filePath(written.last());
                    }
                    return o;
                });
            } catch (const BatchError& e) {
                printLine(err_, e.text);
            } catch (const data::EndProgram&) {
                throw;
            } catch (const std::exception& e) {
                printLine(err_, QString::fromUtf8(e.what()));
            }
            if (code == kWritten)
                printLine(err_, job.caption + QStringLiteral(": gravado ") + written.join(QStringLiteral(", ")));
            else
                printLine(err_, job.caption + (code == kNoData ? QStringLiteral(": sem dados") : QStringLiteral(": falhou")));
            // Only kOtherError counts as failed; a report without data does not make the bundle
            // fail.
            failed += code == kOtherError;
        }
        return failed ? kOtherError : kWritten;
    }

    // Writes the file at `path` with `body`.
    static void writeFile(const QString& path, const std::function<bool(QFile&)>& body)
    {
        // The file is truncated; a failed open, a body returning false or a failed flush gives one
        // error with QFile's reason.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !body(file) || !file.flush())
            throw BatchError{QStringLiteral("Não foi possível gravar \"%1\": %2").arg(path, file.errorString())};
    }

    void write(report::Report& declared, const QString& caption, const Outputs& out)
    {
        // --fetch replaces every output: nothing is laid out or written.
        if (isSet("fetch")) {
            fetch(declared);
            return;
        }
        // On any exception the pdf, text, csv and xlsx files are removed before rethrowing; the
        // png directory and the layout-check file are left as they are.
        try {
            writeOutputs(declared, caption, out);
        } catch (...) {
            // No half-written file is left behind as if it were the report:
            // a spreadsheet cut at the failing row would read as complete.
            for (const char* option : {"pdf", "text", "csv", "xlsx"})
                if (out.has(option))
                    QFile::remove(out.at(option));
            throw;
        }
    }

    void writeOutputs(report::Report& declared, const QString& caption, const Outputs& out)
    {
        // The spreadsheets fill while the pages are laid out.
        std::optional<report::CsvWriter> csv;
        std::optional<report::XlsxWriter> xlsx;
        std::vector<report::TableSink*> sinks;
        // The writers live in optionals for the whole function, so the sink pointers stay valid;
        // emplace returns the new writer.
        if (out.has("csv"))
            sinks.push_back(&csv.emplace(out.at("csv")));
        if (out.has("xlsx"))
            sinks.push_back(&xlsx.emplace(out.at("xlsx"), caption, app::sheetCriteria(criteria_)));
        report::TableCollector table(declared, sinks);
        // With no spreadsheet asked for, the layout gets no observer.
        report::BandObserver* observer = sinks.empty() ? nullptr : &table;
        // PNG and the layout check need every page at once; otherwise pages are streamed.
        if (out.has("png") || out.has("layout-check"))
            writeWhole(declared, observer, out);
        else
            writeStreamed(declared, observer, out);
        // The collector finishes before the writers are closed.
        if (!sinks.empty())
            table.finish();
        if (csv)
            csv->close();
        if (xlsx)
            xlsx->close();
    }

    // PDF and text need one page at a time: each page is written as soon as
    // the layout finishes it, on a second thread, and then forgotten, so a
    // month of positions never sits in memory.
    void writeStreamed(report::Report& declared, report::BandObserver* observer, const Outputs& out)
    {
        // Kept in optionals so the pointers given to PageFanOut outlive it; each finished page
        // goes to both sinks through BackgroundSink.
        std::optional<report::PdfSink> pdf;
        std::optional<report::TextSink> text;
        std::vector<report::PageSink*> targets;
        if (out.has("pdf"))
            targets.push_back(&pdf.emplace(out.at("pdf")));
        if (out.has("text"))
            targets.push_back(&text.emplace(out.at("text")));
        report::PageFanOut both(targets);
        report::BackgroundSink background(both);
        const report::PreparedReport prepared = report::prepare(declared, background, observer);
        // background.finish() comes before the sinks' own finish calls.
        background.finish();
        if (pdf)
            pdf->finish(prepared);
        if (text)
            text->finish();
    }

    // Images and the layout check read the whole page model.
    void writeWhole(report::Report& declared, report::BandObserver* observer, const Outputs& out)
    {
        const bool check = out.has("layout-check");
        // Band boxes are kept only when the layout check needs them.
        report::PreparedReport prepared
            = report::prepare(declared, check ? report::Keep::PagesAndBandBoxes : report::Keep::Pages, observer);
        if (out.has("pdf"))
            report::renderPdf(prepared, out.at("pdf"));
        if (out.has("png")) {
            // The PNG option names a directory, created with its parents when missing.
            if (!QDir().mkpath(out.at("png")))
                throw BatchError{QStringLiteral("Não foi possível criar a pasta \"%1\"").arg(out.at("png"))};
            report::renderPng(prepared, out.at("png"));
        }
        if (check) {
            writeFile(out.at("layout-check"), [&](QFile& file) {
                for (const report::LayoutProblem& problem : report::checkLayout(prepared))
                    if (file.write((report::describe(problem) + u'\n').toUtf8()) < 0)
                        return false;
                return true;
            });
        }
        // The pages are moved into the text sink one by one, so nothing may read prepared.pages
        // afterwards.
        if (out.has("text")) { // last: it takes the pages
            report::TextSink text(out.at("text"));
            for (report::Page& page : prepared.pages)
                text.pageDone(prepared, std::move(page));
            text.finish();
        }
    }

    // The floor a report is measured against: the same run up to the
    // builder's query, then every field's printed text of every row of the
    // report's data, no layout. Prints the rows and characters read on stdout.
    static void fetch(report::Report& declared)
    {
        // A report without a dataset prints 0 rows and 0 characters; rows is counted in the loop's
        // step.
        qint64 rows = 0, chars = 0;
        if (db::Query* q = declared.dataset) {
            const int fields = q->fieldCount();
            for (q->first(); !q->eof(); q->next(), ++rows)
                for (int f = 0; f < fields; ++f)
                    chars += q->field(f).text().size();
        }
        QTextStream(stdout) << rows << " linhas, " << chars << " caracteres\n";
    }

    QCommandLineParser& args_;
    const QString password_;
    const data::ReportRegistry& registry_;
    QTextStream& err_;
    data::MemoryCriteria criteria_;
    data::ScriptedMessages messages_;
    bool supervisor_ = false;
};

void addOptions(QCommandLineParser& p)
{
    p.setApplicationDescription(QStringLiteral("Emite um relatório do Relatórios sem janelas."));
    p.addHelpOption();
    // Names and value names are Latin-1; descriptions are UTF-8 for their accents.
    auto valued = [&](const char* name, const char* description, const char* valueName) {
        p.addOption({QString::fromLatin1(name), QString::fromUtf8(description), QString::fromLatin1(valueName)});
    };
    auto flag = [&](const char* name, const char* description) {
        p.addOption({QString::fromLatin1(name), QString::fromUtf8(description)});
    };
    valued("database", "Banco embutido (arquivo SQLite).", "PATH");
    flag("demo", "Banco de demonstração do usuário (criado quando falta).");
    valued("dsn", "Fonte de dados ODBC.", "NAME");
    valued("login", "Login do operador.", "L");
    valued("password", "Senha do operador (prefira --password-file ou RELATORIOS_PASSWORD: a linha de comando é visível a todos).", "P");
    valued("password-file", "Arquivo cuja primeira linha é a senha.", "FILE");
    valued("report", "Relatório, como no catálogo (\"Veículos\", \"Posições\", ...); com --out-dir, repetível.", "CAPTION");
    flag("all", "Com --out-dir: todos os relatórios que o operador pode emitir.");
    valued("out-dir", "Grava um arquivo por relatório e formato na pasta (nome: título e período).", "DIR");
    // The fourth argument is the default, so --out-dir alone writes PDF.
    p.addOption({QStringLiteral("formats"), QStringLiteral("Formatos com --out-dir: pdf, xlsx, csv, text, separados por vírgula (padrão: pdf)."),
                 QStringLiteral("LIST"), QStringLiteral("pdf")});
    valued("from", "Emissão inicial, \"dd/mm/aaaa hh:mm:ss\".", "INSTANT");
    valued("to", "Emissão final, \"dd/mm/aaaa hh:mm:ss\".", "INSTANT");
    valued("carrier", "Transportadora.", "NAME");
    valued("vehicle", "Veículo.", "NAME");
    valued("class", "Classe de referência.", "NAME");
    flag("all-vehicles", "Filtrar por \"Todos\" (supervisores e gerentes).");
    flag("life-signal", "Incluir Sinal de Vida.");
    valued("function-group", "Grupo de funções programáveis (chave).", "N");
    valued("function", "Função programável (chave).", "N");
    flag("summary", "Relatório Resumido.");
    flag("complete", "Relatório Completo.");
    valued("transition-model", "Modelo de transição (chave).", "N");
    valued("satellite-options", "Opções de satélite marcadas, separadas por vírgula.", "LIST");
    valued("teleevents", "Teleeventos escolhidos na Seleção de Teleeventos (códigos separados por vírgula).", "LIST");
    valued("occurrences", "Ocorrências escolhidas na Seleção de Teleeventos (códigos separados por vírgula).", "LIST");
    valued("pdf", "Grava o relatório em PDF.", "FILE");
    valued("text", "Grava o texto das páginas, separadas por form feed.", "FILE");
    valued("png", "Grava uma imagem PNG por página na pasta.", "DIR");
    valued("layout-check", "Grava os textos sobrepostos ou fora de sua banda ou da página, um por linha.", "FILE");
    valued("csv", "Grava as linhas do relatório em CSV (planilha).", "FILE");
    valued("xlsx", "Grava as linhas do relatório em XLSX (planilha).", "FILE");
    flag("fetch", "Só lê os dados do relatório (o texto de cada campo), sem paginar; escreve o número de linhas e de caracteres.");
}

// Only option combinations are checked, before the password is read or any database is touched.
void checkRequired(const QCommandLineParser& p)
{
    const auto set = [&p](const char* name) { return p.isSet(QString::fromLatin1(name)); };
    if (!set("login"))
        throw BatchError{QStringLiteral("Falta --login")};
    const auto outputs = {"pdf", "text", "png", "layout-check", "csv", "xlsx", "fetch"};
    const bool anyOutput = std::any_of(outputs.begin(), outputs.end(), set);
    // set("all") == set("report") catches both given and neither given; with --out-dir the
    // per-file output options are refused.
    if (set("out-dir")) {
        if (set("all") == set("report"))
            throw BatchError{QStringLiteral("Com --out-dir, indique --all ou um ou mais --report")};
        if (anyOutput)
            throw BatchError{QStringLiteral("Com --out-dir, os formatos vêm de --formats (pdf, xlsx, csv, text)")};
        return;
    }
    if (set("all"))
        throw BatchError{QStringLiteral("--all só com --out-dir PASTA")};
    if (!set("report"))
        throw BatchError{QStringLiteral("Falta --report")};
    // QCommandLineParser keeps every repetition, so a second --report is seen here.
    if (p.values(QStringLiteral("report")).size() > 1)
        throw BatchError{QStringLiteral("Vários --report só com --out-dir PASTA")};
    if (!anyOutput)
        throw BatchError{QStringLiteral("Indique a saída: --pdf ARQUIVO, --text ARQUIVO, --png PASTA, "
                                        "--layout-check ARQUIVO, --csv ARQUIVO e/ou --xlsx ARQUIVO")};
}

// The operator's password: --password, else the first line of
// --password-file, else $RELATORIOS_PASSWORD (a scheduled run keeps it out
// of the process list).
QString password(const QCommandLineParser& p)
{
    // Order: --password, then --password-file, then RELATORIOS_PASSWORD.
    if (p.isSet(QStringLiteral("password")))
        return p.value(QStringLiteral("password"));
    if (p.isSet(QStringLiteral("password-file"))) {
        QFile file(p.value(QStringLiteral("password-file")));
        if (!file.open(QIODevice::ReadOnly))
            throw BatchError{QStringLiteral("Não foi possível ler \"%1\": %2").arg(file.fileName(), file.errorString())};
        // Only the first line is read; trailing CR and LF are stripped, so CRLF files work, and an
        // empty file gives an empty password.
        QByteArray line = file.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        return QString::fromUtf8(line);
    }
    if (qEnvironmentVariableIsSet("RELATORIOS_PASSWORD"))
        return qEnvironmentVariable("RELATORIOS_PASSWORD");
    throw BatchError{QStringLiteral("Falta a senha: --password-file ARQUIVO, RELATORIOS_PASSWORD ou --password")};
}

} // namespace

int runBatch(const QStringList& arguments, const data::ReportRegistry& registry, QTextStream& err)
{
    QCommandLineParser parser;
    addOptions(parser);
    // An unknown option or a missing value stops here with the parser's message.
    if (!parser.parse(arguments)) {
        printLine(err, parser.errorText());
        return kOtherError;
    }
    // Help goes to stdout and counts as success.
    if (parser.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << parser.helpText();
        return kWritten;
    }
    try {
        checkRequired(parser);
        // The password is read before BatchRun exists, so a missing one ends the run before any
        // connection.
        BatchRun run(parser, password(parser), registry, err);
        return run.run();
    } catch (const BatchError& e) {
        printLine(err, e.text);
        return kOtherError;
    } catch (const data::EndProgram&) {
        // EndProgram carries no text to print here.
        return kOtherError; // the farewell message is already out
    } catch (const std::exception& e) {
        printLine(err, QString::fromUtf8(e.what()));
        return kOtherError;
    }
}

} // namespace rel::tools
