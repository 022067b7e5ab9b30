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
#include <optional>
#include <stdexcept>

namespace rel::tools {

namespace {

// A failure of the run's own checks (options, names not found): the text
// goes to stderr and the run ends with kOtherError.
struct BatchError {
    QString text;
};

void printLine(QTextStream& err, const QString& text)
{
    err << text << '\n';
    err.flush();
}

QDateTime parseInstant(const QString& option, const QString& text)
{
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("dd/MM/yyyy"));
    const QTime time = QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss"));
    if (text.size() != 19 || text[10] != QLatin1Char(' ') || !date.isValid() || !time.isValid())
        throw BatchError{QStringLiteral("Data inválida em --%1: \"%2\" (use dd/mm/aaaa hh:mm:ss)").arg(option, text)};
    return db::naiveDateTime(date, time); // wall clock: a DST-skipped midnight is valid
}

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
    data::CodeList codes;
    if (text.isEmpty())
        return codes;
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
    if (!list.items.contains(wanted))
        throw BatchError{QStringLiteral("%1: \"%2\"").arg(notFound, wanted)};
    return wanted;
}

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
    for (const SatelliteOption& o : kSatelliteOptions)
        v.*o.flag = false;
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
    BatchRun(QCommandLineParser& args, const data::ReportRegistry& registry, QTextStream& err)
        : args_(args), registry_(registry), err_(err)
    {
        messages_.defaultAnswer = false;
        messages_.echo = [this](const data::ScriptedMessages::Entry& e) { printLine(err_, e.text); };
    }

    int run()
    {
        connect();
        data::TDMprincipal dm(db::Connection::relatorios(), criteria_, messages_);
        if (!dm.ConectaBanco())
            return kOtherError;
        if (!login(dm))
            return kLoginRefused;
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
        const int targets = int(isSet("database")) + int(isSet("demo")) + int(isSet("dsn"));
        if (targets != 1)
            throw BatchError{QStringLiteral("Indique um e só um banco: --database ARQUIVO, --demo ou --dsn NOME")};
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
                dialog.btnOkClick(operador, value("password"));
            return dialog.operacaoEscolhida();
        });
        supervisor_ = result.supervisor;
        return result.kind == app::LoginResult::Kind::Accepted;
    }

    void logoff(data::TDMprincipal& dm)
    {
        try {
            dm.Logoff();
        } catch (const std::exception& e) {
            printLine(err_, QString::fromUtf8(e.what()));
        }
    }

    // The main window's start-up lists and period, then the criteria given.
    void setCriteria(data::TDMprincipal& dm, const app::CatalogueEntry& entry)
    {
        data::CriteriaValues& v = criteria_.values;
        if (isSet("all-vehicles") && !supervisor_)
            throw BatchError{QStringLiteral("--all-vehicles (\"Todos\") é só para supervisores e gerentes")};
        v.rbTodosVeic = isSet("all-vehicles");

        data::MemoryList carriers(/*sorted=*/true);
        dm.CarregaTransp(carriers);
        carriers.select(app::carrierPreselection(carriers.items));
        v.CmbBxTransp = isSet("carrier") ? choose(carriers, value("carrier"), QStringLiteral("Transportadora não encontrada"))
                                         : carriers.selectedText();

        data::MemoryList vehicles;
        dm.CarregaVeiculos(vehicles, v.CmbBxTransp.trimmed());
        v.CmbBxVeiculo = isSet("vehicle") ? choose(vehicles, value("vehicle"), QStringLiteral("Veículo não encontrado"))
                                          : vehicles.selectedText();

        if (const auto periodo = app::periodoInicial(dm)) {
            v.PkDataInicial = periodo->inicio;
            v.PkDataFinal = periodo->fim;
        }
        if (isSet("from"))
            v.PkDataInicial = parseInstant(QStringLiteral("from"), value("from"));
        if (isSet("to"))
            v.PkDataFinal = parseInstant(QStringLiteral("to"), value("to"));

        app::CriteriaEnabled enabled;
        const app::ChoiceActions actions = app::applyChoice(entry, enabled);
        if (actions.carregaBxClasse) {
            data::MemoryList classes;
            dm.CarregaBxClasse(classes);
            classes.select(0);
            v.CmbBxClasse = classes.selectedText();
        }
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
    const app::CatalogueEntry& entryFor(const data::TDMprincipal& dm) const
    {
        const QString caption = value("report");
        const app::CatalogueEntry* entry = app::findEntryByCaption(caption);
        if (!entry)
            throw BatchError{QStringLiteral("Relatório desconhecido: \"%1\"").arg(caption)};
        const bool hidden = entry->hiddenUntilUnlocked
                            && dm.OperadorLogado.Nome.toUpper() != QLatin1String("DIVIREVE");
        if (hidden || (entry->supervisorOnly && !supervisor_))
            throw BatchError{QStringLiteral("Relatório não disponível para este operador: \"%1\"").arg(caption)};
        return *entry;
    }

    int request(data::TDMprincipal& dm)
    {
        const app::CatalogueEntry& entry = entryFor(dm);
        setCriteria(dm, entry);

        app::Dispatcher dispatcher(dm, registry_);
        switch (dispatcher.request(entry.nameText())) {
        case app::Dispatcher::Outcome::Ready:
            write(*dispatcher.RelatorioAtual(), entry.captionText());
            return kWritten;
        case app::Dispatcher::Outcome::NoData:
            return kNoData;
        default:
            return kOtherError;
        }
    }

    // Writes `text` to the file of option `option`.
    void writeFile(const char* option, const std::function<bool(QFile&)>& body)
    {
        QFile file(value(option));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !body(file) || !file.flush())
            throw BatchError{QStringLiteral("Não foi possível gravar \"%1\": %2").arg(value(option), file.errorString())};
    }

    void write(report::Report& declared, const QString& caption)
    {
        if (isSet("fetch")) {
            fetch(declared);
            return;
        }
        // The spreadsheets fill while the pages are laid out.
        std::optional<report::CsvWriter> csv;
        std::optional<report::XlsxWriter> xlsx;
        std::vector<report::TableSink*> sinks;
        if (isSet("csv"))
            sinks.push_back(&csv.emplace(value("csv")));
        if (isSet("xlsx"))
            sinks.push_back(&xlsx.emplace(value("xlsx"), caption, app::sheetCriteria(criteria_)));
        report::TableCollector table(declared, sinks);
        report::BandObserver* observer = sinks.empty() ? nullptr : &table;
        if (isSet("png") || isSet("layout-check")) {
            writeWhole(declared, observer);
        } else {
            try {
                writeStreamed(declared, observer);
            } catch (...) {
                // No half-written file is left behind as if it were the report.
                for (const char* option : {"pdf", "text"})
                    if (isSet(option))
                        QFile::remove(value(option));
                throw;
            }
        }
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
    void writeStreamed(report::Report& declared, report::BandObserver* observer)
    {
        std::optional<report::PdfSink> pdf;
        std::optional<report::TextSink> text;
        std::vector<report::PageSink*> targets;
        if (isSet("pdf"))
            targets.push_back(&pdf.emplace(value("pdf")));
        if (isSet("text"))
            targets.push_back(&text.emplace(value("text")));
        report::PageFanOut both(targets);
        report::BackgroundSink background(both);
        const report::PreparedReport prepared = report::prepare(declared, background, observer);
        background.finish();
        if (pdf)
            pdf->finish(prepared);
        if (text)
            text->finish();
    }

    // Images and the layout check read the whole page model.
    void writeWhole(report::Report& declared, report::BandObserver* observer)
    {
        const bool check = isSet("layout-check");
        report::PreparedReport prepared
            = report::prepare(declared, check ? report::Keep::PagesAndBandBoxes : report::Keep::Pages, observer);
        if (isSet("pdf"))
            report::renderPdf(prepared, value("pdf"));
        if (isSet("png")) {
            if (!QDir().mkpath(value("png")))
                throw BatchError{QStringLiteral("Não foi possível criar a pasta \"%1\"").arg(value("png"))};
            report::renderPng(prepared, value("png"));
        }
        if (check) {
            writeFile("layout-check", [&](QFile& file) {
                for (const report::LayoutProblem& problem : report::checkLayout(prepared))
                    if (file.write((report::describe(problem) + u'\n').toUtf8()) < 0)
                        return false;
                return true;
            });
        }
        if (isSet("text")) { // last: it takes the pages
            report::TextSink text(value("text"));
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
    valued("password", "Senha do operador.", "P");
    valued("report", "Relatório, como no catálogo (\"Veículos\", \"Posições\", ...).", "CAPTION");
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

void checkRequired(const QCommandLineParser& p)
{
    for (const char* name : {"login", "password", "report"})
        if (!p.isSet(QString::fromLatin1(name)))
            throw BatchError{QStringLiteral("Falta --%1").arg(QString::fromLatin1(name))};
    const auto outputs = {"pdf", "text", "png", "layout-check", "csv", "xlsx", "fetch"};
    if (std::none_of(outputs.begin(), outputs.end(), [&p](const char* o) { return p.isSet(QString::fromLatin1(o)); }))
        throw BatchError{QStringLiteral("Indique a saída: --pdf ARQUIVO, --text ARQUIVO, --png PASTA, "
                                        "--layout-check ARQUIVO, --csv ARQUIVO e/ou --xlsx ARQUIVO")};
}

} // namespace

int runBatch(const QStringList& arguments, const data::ReportRegistry& registry, QTextStream& err)
{
    QCommandLineParser parser;
    addOptions(parser);
    if (!parser.parse(arguments)) {
        printLine(err, parser.errorText());
        return kOtherError;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << parser.helpText();
        return kWritten;
    }
    try {
        checkRequired(parser);
        BatchRun run(parser, registry, err);
        return run.run();
    } catch (const BatchError& e) {
        printLine(err, e.text);
        return kOtherError;
    } catch (const data::EndProgram&) {
        return kOtherError; // the farewell message is already out
    } catch (const std::exception& e) {
        printLine(err, QString::fromUtf8(e.what()));
        return kOtherError;
    }
}

} // namespace rel::tools
