/*
 * Implements the data module. The constructor gives three lookup queries their SQL, one line per
 * list entry, and makes qryFuncProg2 a detail of qryGrupo. Report queries are created by name on
 * first use in query() and then kept for the module's lifetime. Each loader clears its ListSink
 * and adds a leading "*". It then appends table rows, and on any std::exception it asks through
 * Messages whether to go on. NomeCentral, the procedure calls and PeriodoInicial close their named
 * query before opening it, so each call runs the statement again.
 */
#include "data/DMprincipal.h"

#include "db/DbError.h"
#include "db/Value.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace rel::data {

namespace {

// Designed SQL of the main window's lookup queries, one line per row.
const char* const kQryGrupo = R"(SELECT IdGrupoFuncProg = -1, DescricaoGrupo = '*'
UNION ALL
SELECT GFP.IdGrupoFuncProg,
       GFP.Descricao AS DescricaoGrupo
FROM tGrupoFuncProg AS GFP
ORDER BY DescricaoGrupo)";

// With :IdGrupoFuncProg equal to -1 (the "*" id that kQryGrupo lists first), only the "*" row
// comes back. Any other group id adds that group's functions after the "*" row, sorted by
// description.
const char* const kQryFuncProg2 = R"(IF -1 = :IdGrupoFuncProg
   SELECT IdGrupoFuncProg = -1,
          IdFuncProg = -1,
          DescricaoFP = CAST('*' AS VARCHAR(50))
ELSE
   SELECT IdGrupoFuncProg = -1,
          IdFuncProg = -1,
          DescricaoFP = CAST('*' AS VARCHAR(50))
   UNION ALL
   SELECT FP.IdGrupoFuncProg,
          FP.IdFuncProg,
          FP.Descricao AS DescricaoFP
   FROM tFuncProg AS FP
   WHERE FP.IdGrupoFuncProg = :IdGrupoFuncProg
   ORDER BY DescricaoFP)";

const char* const kQryModelo = R"(SELECT IdModTransicao = -1, DescricaoModelo = '*'
UNION ALL
SELECT MTDT.IdModTransicao,
       MTDT.Descricao AS DescricaoModelo
FROM tModTransicao AS MTDT
ORDER BY DescricaoModelo)";

// Kept as separate lines and joined with '\n' in NomeCentral. "top 1" yields a single name even if
// several centrals are flagged.
const QStringList kQrEstaCentral = {
    QStringLiteral("select top 1 Nome "),
    QStringLiteral("from tcentral"),
    QStringLiteral("where EstaCentral = 1"),
};

// An aggregate without GROUP BY, so it always returns exactly one row. On an empty tTeleEvento
// both columns are NULL, which is why PeriodoInicial checks each field for null rather than
// relying on isEmpty.
const char* const kQryDataHora =
    "SELECT Min(DataHoraEm) AS DataInicial,Max(DataHoraEm) AS DataFinal FROM tTeleEvento";

// Replaces the query's SQL list. Each '\n'-separated line of the text becomes one entry, so the
// designed layout is kept.
void setLines(db::Query& q, const QString& text)
{
    q.sql() = text.split(QLatin1Char('\n'));
}

// Appends `field` of every row of the open query to the box.
void appendRows(ListSink& box, db::Query& q, const QString& field)
{
    // Walks from the first row; an empty result adds nothing after what the caller already put in
    // the box.
    for (q.first(); !q.eof(); q.next())
        box.add(q.fieldByName(field).asString());
}

// Binds only when the query declares :IdUsuario, so the same call serves statements with and
// without the operator filter.
void bindOperator(db::Query& q, const TOperadorLogado& op)
{
    if (db::Param* p = q.findParam(QStringLiteral("IdUsuario")))
        p->setInteger(op.IdUsuario);
}

} // namespace

void MemoryList::add(const QString& text)
{
    // Unsorted lists keep arrival order.
    if (!sorted_) {
        items << text;
        return;
    }
    QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Binary search assumes `items` is already in collated order, which holds as long as only add
    // fills it. upper_bound places a new item after any items that compare equal. For example,
    // adding "Beta" to {"Alfa", "beta"} puts it after "beta", because the comparison ignores case.
    auto at = std::upper_bound(items.begin(), items.end(), text,
                               [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    items.insert(at, text);
}

TDMprincipal::TDMprincipal(db::Connection& roGrupo, Criteria& criteria, Messages& messages)
    : connection_(roGrupo), criteria_(criteria), messages_(messages),
      qryGrupo_(std::make_unique<db::Query>(roGrupo, QStringLiteral("qryGrupo"))),
      qryFuncProg2_(std::make_unique<db::Query>(roGrupo, QStringLiteral("qryFuncProg2"))),
      qryModelo_(std::make_unique<db::Query>(roGrupo, QStringLiteral("qryModelo")))
{
    setLines(*qryGrupo_, QString::fromUtf8(kQryGrupo));
    setLines(*qryFuncProg2_, QString::fromUtf8(kQryFuncProg2));
    setLines(*qryModelo_, QString::fromUtf8(kQryModelo));
    // Re-running qryGrupo re-runs this detail; the destructor removes the link.
    qryFuncProg2_->setMaster(qryGrupo_.get());
}

TDMprincipal::~TDMprincipal()
{
    // The detail follows its master: unlink before either goes away.
    qryFuncProg2_->setMaster(nullptr);
}

// Only a std::exception becomes the message and a false result; any other exception type still
// propagates to the caller.
bool TDMprincipal::ConectaBanco()
{
    try {
        connection_.open();
        return true;
    } catch (const std::exception&) {
        messages_.information(QStringLiteral("Erro na Conexão ao Banco de Dados. Problemas na Rede ou no Servidor"));
        return false;
    }
}

// On Yes it returns and the caller carries on. On No the farewell is shown first and the thrown
// EndProgram skips whatever follows the call.
void continuaOuEncerra(Messages& messages, const QString& question, const QString& farewell)
{
    if (messages.confirm(question))
        return;
    messages.information(farewell);
    throw EndProgram();
}

void TDMprincipal::encerraSeNao(const QString& question)
{
    continuaOuEncerra(messages_, question, QStringLiteral("Encerrando Relatórios!"));
}

void TDMprincipal::CarregaTransp(ListSink& box)
{
    box.clear();
    // "*" goes in before the try, so even a failed load leaves the all-carriers entry. Rows follow
    // in table order, since the SQL has no ORDER BY.
    box.add(QStringLiteral("*"));
    try {
        db::Query tTransp(connection_, QStringLiteral("tTransp"));
        tTransp.setSql(QStringLiteral("select Transportadora, IDTransp from tTransp"));
        tTransp.open();
        appendRows(box, tTransp, QStringLiteral("Transportadora"));
    } catch (const std::exception&) {
        encerraSeNao(QStringLiteral("Erro na carga das Transportadoras, deseja continuar?"));
    }
}

void TDMprincipal::CarregaVeiculos(ListSink& box, const QString& transp)
{
    box.clear();
    box.add(QStringLiteral("*"));
    try {
        // A name that is not in the table (only possible from a script)
        // matches no carrier rather than some other carrier's vehicles.
        std::int64_t idTransp = -1;
        db::Query tTransp(connection_, QStringLiteral("tTransp"));
        tTransp.setSql(QStringLiteral("select Transportadora, IDTransp from tTransp"));
        tTransp.open();
        // Exact, case-sensitive text match; the first carrier with that name wins.
        for (tTransp.first(); !tTransp.eof(); tTransp.next()) {
            if (tTransp.fieldByName(QStringLiteral("Transportadora")).asString() == transp) {
                idTransp = tTransp.fieldByName(QStringLiteral("IDTransp")).asInteger();
                break;
            }
        }

        db::Query tVeic(connection_, QStringLiteral("tVeic"));
        QStringList& sql = tVeic.sql();
        sql << QStringLiteral("select distinct tv.* ");
        // With rbTodosVeic every vehicle is listed. Otherwise the join keeps only terminals linked
        // to the logged-in operator, and "distinct" removes any rows repeated by that join.
        if (criteria_.rbTodosVeic())
            sql << QStringLiteral("from tveiculo tv with (NOLOCK)  ");
        else
            sql << QStringLiteral("from tveiculo tv with (NOLOCK) inner join tusuarioveiculo tu on "
                                  "(tu.IdUsuario = :IdUsuario and tv.idterminal = tu.idterminal) ");
        // The filter is added only when the criteria's carrier combo is not "*". idTransp, looked
        // up above from `transp`, is inlined as a number and stays -1 when no name matched.
        if (criteria_.CmbBxTransp() != QLatin1String("*"))
            sql << QStringLiteral("Where tv.IDTransp = %1 ").arg(idTransp);
        sql << QStringLiteral("order by Veiculo");
        bindOperator(tVeic, OperadorLogado);
        tVeic.open();
        appendRows(box, tVeic, QStringLiteral("Veiculo"));
    } catch (const std::exception&) {
        box.select(0); // also when the answer ends the program
        encerraSeNao(QStringLiteral("Erro na carga dos Veículos, deseja continuar ?"));
        return;
    }
    // On success entry 0, the "*" row, is selected.
    box.select(0);
}

void TDMprincipal::CarregaBxClasse(ListSink& box)
{
    box.clear();
    box.add(QStringLiteral("*"));
    try {
        db::Query tClasses(connection_, QStringLiteral("tClasses"));
        tClasses.setSql(QStringLiteral("select Nome from tClasses"));
        tClasses.open();
        appendRows(box, tClasses, QStringLiteral("Nome"));
    } catch (const std::exception& e) {
        encerraSeNao(QStringLiteral("Erro:CarregaBxClasse:") + QString::fromUtf8(e.what()) + QStringLiteral(", continua?"));
    }
}

QString TDMprincipal::NomeCentral()
{
    db::Query& q = query(QStringLiteral("qrEstaCentral"), kQrEstaCentral.join(QLatin1Char('\n')));
    // Closing first makes a second call re-run the statement instead of reading the old result.
    q.close();
    q.open();
    QString nome;
    if (!q.isEmpty())
        nome = q.fieldByName(QStringLiteral("Nome")).asString();
    q.close();
    return nome;
}

// Opening runs the statement; nothing is read from it, and the immediate close leaves the named
// query ready for the next call.
void TDMprincipal::execProcedimento(const QString& name, const QString& text)
{
    db::Query& q = query(name, text);
    q.close();
    bindOperator(q, OperadorLogado);
    q.open();
    q.close();
}

void TDMprincipal::ScanLogin()
{
    execProcedimento(QStringLiteral("spScanLogin"), QStringLiteral("exec spScanLogin :IdUsuario"));
}

void TDMprincipal::Logoff()
{
    execProcedimento(QStringLiteral("spLogoff"), QStringLiteral("exec spLogoff  :IdUsuario, 1"));
}

Periodo TDMprincipal::PeriodoInicial()
{
    // 1980-01-01 00:00 marks "no end found". With an empty table, inicio stays at now and fim
    // keeps this marker until the check below also sets it to now.
    const QDateTime semFim = db::naiveDateTime(QDate(1980, 1, 1), QTime(0, 0));
    const QDateTime agora = QDateTime::currentDateTime();
    const QDateTime agoraNoRelogio = db::naiveDateTime(agora.date(), agora.time());
    Periodo p{agoraNoRelogio, semFim};
    db::Query& q = query(QStringLiteral("QryDataHora"));
    q.close();
    // The SQL is set on every call, because the query is created without designed SQL and a
    // builder may have changed it.
    q.setSql(QString::fromUtf8(kQryDataHora));
    q.open();
    q.last();
    if (!q.isEmpty()) {
        db::Field inicio = q.fieldByName(QStringLiteral("DataInicial"));
        db::Field fim = q.fieldByName(QStringLiteral("DataFinal"));
        // A stored text that is no date (only an embedded file can hold
        // one) bounds nothing, as NULL does.
        const auto dateOf = [](const db::Field& f) -> std::optional<QDateTime> {
            if (f.isNull())
                return std::nullopt;
            try {
                return f.asDateTime();
            } catch (const db::DbError&) {
                return std::nullopt;
            }
        };
        if (const auto d = dateOf(inicio))
            p.inicio = *d;
        if (const auto d = dateOf(fim))
            p.fim = *d;
    }
    // Any result whose end still equals the marker, including a stored end of exactly 1980-01-01
    // 00:00, is replaced by now.
    if (p.fim == semFim)
        p.fim = agoraNoRelogio;
    return p;
}

void TDMprincipal::AbreGrupos()
{
    // The master opens first, so the detail's parameter comes from the master's current row.
    qryGrupo_->close();
    qryGrupo_->open();
    qryFuncProg2_->close();
    qryFuncProg2_->open();
}

void TDMprincipal::AbreModelos()
{
    qryModelo_->close();
    qryModelo_->open();
}

// Finds or creates the query by name. Because each query sits behind a unique_ptr in the map, the
// returned reference stays valid while the module lives. An empty designedSql leaves the SQL for
// the caller to set.
db::Query& TDMprincipal::query(const QString& name, const QString& designedSql)
{
    auto it = queries_.find(name);
    if (it == queries_.end()) {
        auto q = std::make_unique<db::Query>(connection_, name);
        if (!designedSql.isEmpty())
            setLines(*q, designedSql);
        it = queries_.emplace(name, std::move(q)).first;
    }
    return *it->second;
}

} // namespace rel::data
