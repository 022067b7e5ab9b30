#include "embedded/Demo.h"

#include "db/SqliteDriver.h"
#include "embedded/DemoCatalogue.h"
#include "embedded/DemoWriter.h"
#include "db/PasswordDigest.h"
#include "embedded/Schema.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>
#include <stdexcept>
#include <vector>

namespace rel::embedded {

namespace {

using namespace demo;

// 288 slots a day, since 24 hours divided by 5 minutes gives 1440 / 5.
constexpr Stamp kSlot = 5 * kMinute; // one teleevent per vehicle and slot
constexpr int kSlotsPerDay = static_cast<int>(kDay / kSlot);
constexpr double kPi = 3.14159265358979323846;

// Terminals that send alerts but are not in the vehicle register.
constexpr int kUnregisteredTerminals[] = {900001, 900002, 900003};
// A satellite terminal logged by the central but held by no vehicle.
constexpr int kUnknownSatelliteTerminal = 800001;

// Fixed-width upper-case hex that keeps only the low 4*digits bits. For example, hex(255, 4) gives
// "00FF" and hex(0x12345, 4) gives "2345".
std::string hex(std::uint32_t value, int digits)
{
    static const char* kDigits = "0123456789ABCDEF";
    std::string out(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i) {
        out[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
        value >>= 4;
    }
    return out;
}

// Formats with a dot and then swaps it for a comma. For example, -18.3 with one decimal becomes
// "-18,3".
std::string decimalComma(double value, int decimals)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    std::string s = buf;
    for (char& c : s)
        if (c == '.')
            c = ',';
    return s;
}

// A highway with the distance from its start to each town.
struct RouteGeometry {
    const Route* route;
    std::vector<double> km; // at each waypoint

    // km has one entry per waypoint and starts at 0, so length() is the distance from the first
    // waypoint to the last.
    explicit RouteGeometry(const Route& r) : route(&r)
    {
        km.push_back(0);
        for (std::size_t i = 1; i < r.points.size(); ++i)
            km.push_back(km.back() + distanceKm(r.points[i - 1], r.points[i]));
    }
    double length() const { return km.back(); }

    // Flat-earth approximation: about 111.32 km per degree of longitude, scaled by the cosine of
    // the mean latitude, and 110.57 km per degree of latitude, then lengthened by 18%. For
    // example, one degree of latitude on the same meridian gives 110.57 * 1.18 ≈ 130.5 km.
    static double distanceKm(const Waypoint& a, const Waypoint& b)
    {
        const double meanLat = (a.lat + b.lat) / 2 * kPi / 180;
        const double dx = (b.lon - a.lon) * std::cos(meanLat) * 111.32;
        const double dy = (b.lat - a.lat) * 110.57;
        return std::sqrt(dx * dx + dy * dy) * 1.18; // roads are longer than the straight line
    }
};

struct Place {
    double lat = 0, lon = 0;
    int heading = 0; // 0..7, clockwise from north
    const char* city = "";
    int km = 0;
};

// Advances while km lies past the end of segment i but stops at the last segment, so it needs at
// least two waypoints. The clamp on f pins positions beyond either end to the nearest waypoint.
Place placeOn(const RouteGeometry& g, double km, int direction)
{
    std::size_t i = 0;
    while (i + 2 < g.km.size() && km > g.km[i + 1])
        ++i;
    const Waypoint& a = g.route->points[i];
    const Waypoint& b = g.route->points[i + 1];
    const double span = g.km[i + 1] - g.km[i];
    // A zero-length segment places the vehicle on its first waypoint instead of dividing by zero.
    const double f = span > 0 ? std::clamp((km - g.km[i]) / span, 0.0, 1.0) : 0.0;
    Place p;
    p.lat = a.lat + (b.lat - a.lat) * f;
    p.lon = a.lon + (b.lon - a.lon) * f;
    // atan2 of the east offset (scaled by cos latitude) over the north offset gives 0° at north,
    // increasing clockwise. Travelling backwards turns the bearing round by 180°.
    double bearing = std::atan2((b.lon - a.lon) * std::cos(a.lat * kPi / 180), b.lat - a.lat) * 180 / kPi;
    if (direction < 0)
        bearing += 180;
    // Rounds to the nearest 45° sector. For example, -100° becomes 260°, 260/45 = 5.78 rounds to 6
    // (west), and 350° rounds to 8, which wraps to 0 (north).
    p.heading = static_cast<int>(std::lround(std::fmod(bearing + 360, 360) / 45)) % 8;
    // Uses the town of whichever waypoint is nearer along the segment.
    p.city = f < 0.5 ? a.city : b.city;
    p.km = g.route->firstKm + static_cast<int>(km);
    return p;
}

// Something a vehicle will report in one of its next slots.
struct Pending {
    int codMsg;
    int event;
    std::string complement;
    std::string description;
};

// Register data plus the state that report, drive and thermometer update slot by slot.
struct Vehicle {
    int terminal = 0;
    int carrier = 0;
    int fleet = 0;
    std::string name, plate, satelliteId;
    const TrackerPlan* plan = nullptr;
    bool refrigerated = false, tractor = false, box = false;
    int cellOperator = 1;     // teleevent operator code 1..3
    int satOperator = -1;     // 100..103, -1 none
    int intervalCode = 4, intervalTechnology = 0, intervalSeconds = 0;
    int riskBase = 0;         // 0: never sends hand-over events
    // The vehicle always reports at slotStart + offset, which is what lets fixedEvent find its
    // traffic rows again.
    Stamp offset = 0;         // emission time within each slot

    // Moving state.
    const RouteGeometry* route = nullptr;
    double km = 0;
    int direction = 1;
    // km/h; drive keeps it between 35 and 105.
    double speed = 70;
    bool ignition = false;
    double odometer = 0;
    // Vehicles without refrigeration hold -1000 here, and teleevent also writes -1000 for them.
    double temperature = -18, humidity = 600;
    // Counts thermometer reports; modulo 3 picks the next of the three event kinds.
    int thermoTurn = 0;
    int handOverSlot = -1; // slot of the day a hand-over starts, -1 none
    Stamp depart = 0, lunchStart = 0, lunchEnd = 0, stop = 0; // time of day
    std::deque<Pending> pending;

    // Location text, rebuilt when the kilometre or the town changes.
    std::string location;
    int locationKm = -1;
    const char* locationCity = nullptr;
};

// Runs one or more statements. sqlite's own error text is preferred over sqlite3_errmsg, freed,
// and rethrown as DbError.
void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        throw db::DbError(message);
    }
}

class Generator {
public:
    // last_ is the start of the day after `last`, so the period is the half-open span [first_,
    // last_). Vehicles hold pointers into geometry_, so it must not grow after this constructor.
    Generator(sqlite3* db, const DemoOptions& options, QDate first, QDate last)
        : db_(db), options_(options), rnd_(options.seed), first_(stampOf(first)), last_(stampOf(last) + kDay)
    {
        for (const Route& r : routes())
            geometry_.emplace_back(r);
    }

    // Order matters. Vehicles exist before operators are linked to them. Traffic precedes the
    // fixed cases because those rewrite or add to its rows, and the ignition cases look up
    // vehicles through the tables already written. The count covers every tTeleEvento row
    // inserted, not rows later rewritten.
    std::int64_t run()
    {
        writeCatalogues(db_);
        writeFleet();
        writeOperators();
        writeTraffic();
        writeOperationsCases();
        writeIgnitionAndHandOverCases();
        writeSatelliteCases();
        writeHandlingCases();
        writeMessageCases();
        return teleevents_;
    }

private:
    // ---- register ------------------------------------------------------

    void writeFleet()
    {
        static const char* const kMakes[][2] = {
            {"Scania", "R 450"},         {"Volvo", "FH 540"},        {"Mercedes-Benz", "Actros 2651"},
            {"Volkswagen", "Constellation"}, {"Iveco", "Stralis 480"}, {"DAF", "XF 530"}, {"Ford", "Cargo 2429"},
        };
        static const char* const kColours[] = {"Branco", "Prata", "Vermelho", "Azul", "Preto", "Amarelo"};
        Insert carrier(db_, "INSERT INTO tTransp (IDTransp, Transportadora) VALUES (?,?)");
        Insert fleet(db_, "INSERT INTO tFrota (IdTransp, IdFrota, Nome_Frota) VALUES (?,?,?)");
        // Each carrier gets two fleets: 1 for its own vehicles and 2 for aggregates.
        for (const Carrier& c : carriers()) {
            carrier(c.id, c.name);
            fleet(c.id, 1, std::string("Frota Própria ") + c.prefix);
            fleet(c.id, 2, std::string("Agregados ") + c.prefix);
        }
        Insert vehicle(db_,
                       "INSERT INTO tVeiculo (IdTerminal, IDTransp, IDFrota, Veiculo, Placas, Marca, Modelo, Tipo, "
                       "Cor, Ano, Cidade, UF, Rastreador, Versao, Versao_Anterior, DataHoraVersaoEm, "
                       "DataHoraVersaoRec, VersaoTerminal, TipoConsole, TipoComunicacao, DDD, DadosCnx1, "
                       "OperadoraCel, DDD2, DadosCnx2, OperadoraCel2, Odometro) "
                       "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        Insert dplus(db_, "INSERT INTO tVeicDPlus (IdTerminal, TerminalID, OperadoraSatelite, ControlStationID, "
                          "DestinationAddress, WorkstationID) VALUES (?,?,?,?,?,?)");
        Insert peripheral(db_, "INSERT INTO tVeiculoPerifericos (idTerminal, id, ns, tipo, dhCadastro) "
                               "VALUES (?,?,?,?,?)");
        const auto plans = trackerPlans();
        const auto carrierList = carriers();
        for (int i = 0; i < options_.vehicles; ++i) {
            Vehicle v;
            const Carrier& c = carrierList[static_cast<std::size_t>(i) % carrierList.size()];
            // Terminals are spaced by 7; for example, vehicle 2 gets terminal 100115.
            v.terminal = 100101 + i * 7;
            v.carrier = c.id;
            // Every fourth vehicle (i % 4 == 3) goes to fleet 2.
            v.fleet = i % 4 == 3 ? 2 : 1;
            v.plan = &plans[static_cast<std::size_t>(i) % plans.size()];
            v.refrigerated = c.refrigerated || v.plan->model == 5400;
            // Two of every three vehicles are tractors. Any vehicle that is not a tractor, and any
            // refrigerated one, has a box.
            v.tractor = i % 3 != 2;
            v.box = !v.tractor || v.refrigerated;
            v.name = std::string(c.prefix) + "-" + std::to_string(101 + i);
            v.plate = plate();
            v.offset = rnd_.range(0, kSlot / kSecond - 1) * kSecond + rnd_.range(0, 999);
            // Routes are dealt round-robin; the start point and direction along the route are
            // random.
            v.route = &geometry_[static_cast<std::size_t>(i) % geometry_.size()];
            v.km = rnd_.unit() * v.route->length();
            v.direction = rnd_.chance(0.5) ? 1 : -1;
            v.odometer = static_cast<double>(rnd_.range(40000, 900000));
            v.temperature = v.refrigerated ? -18 + rnd_.unit() * 4 : -1000;
            v.humidity = v.refrigerated ? 550 + rnd_.range(0, 200) : -1000;
            v.intervalCode = static_cast<int>(rnd_.pick(std::array{4, 4, 5, 6, 9}));
            const double r = rnd_.unit();
            // One draw splits the fleet: about 15% use technology 1, 15% use technology 2, and the
            // rest keep 0 with no interval seconds.
            if (r < 0.15) {
                v.intervalTechnology = 1;
                v.intervalSeconds = static_cast<int>(rnd_.pick(std::array{300, 600, 45}));
            } else if (r < 0.3) {
                v.intervalTechnology = 2;
                v.intervalSeconds = static_cast<int>(rnd_.pick(std::array{60, 120, 300}));
            }
            v.cellOperator = static_cast<int>(rnd_.range(1, 3));
            if (v.plan->satOperator >= 0) {
                v.satOperator = 100 + v.plan->satOperator;
                v.satelliteId = satelliteTerminalId(v.plan->satOperator);
            }
            // Every fifth vehicle gets base 0, so planDay never schedules it a hand-over.
            v.riskBase = i % 5 == 4 ? 0 : static_cast<int>(rnd_.pick(kRiskBases));

            const auto& make = kMakes[rnd_.range(0, std::size(kMakes) - 1)];
            const bool updated = rnd_.chance(0.35) || v.plan->model == 1410;
            std::optional<std::string> previous;
            std::optional<At> updateSent, updateReceived;
            if (updated) {
                previous = "7." + std::to_string(rnd_.range(10, 19));
                // A whole minute between first_ and one hour before last_. With one day, that is
                // at most 23:00.
                const Stamp sent = first_ + rnd_.range(0, (last_ - first_) / kMinute - 60) * kMinute;
                updateSent = At{sent};
                updateReceived = At{sent + rnd_.range(2, 30) * kMinute};
                // vehicles_.size() equals i here, because v is pushed at the end of this
                // iteration.
                updates_.push_back({static_cast<int>(vehicles_.size()), sent});
            }
            const char* type = v.refrigerated ? "Baú Frigorífico" : v.tractor ? "Cavalo Mecânico" : "Truck";
            auto phone = [&] { return "9" + std::to_string(rnd_.range(1000, 9999)) + "-" + std::to_string(rnd_.range(1000, 9999)); };
            const bool twoChips = v.plan->cellOperator2 != 0;
            // Vehicle i == 13 is stored under carrier 9 in tVeiculo, while v.carrier keeps c.id
            // for every other table.
            vehicle(v.terminal, i == 13 ? 9 : c.id, v.fleet, v.name, v.plate, make[0], make[1], type,
                    rnd_.pick(kColours), static_cast<int>(rnd_.range(2012, 2024)), c.city, c.uf, v.plan->model,
                    "8." + std::to_string(rnd_.range(0, 9)) + std::to_string(rnd_.range(0, 9)), previous,
                    updateSent, updateReceived, "2." + std::to_string(rnd_.range(10, 40)),
                    static_cast<int>(i % 5 + 1), v.plan->comm, c.ddd,
                    v.plan->cellOperator ? std::optional<std::string>(phone()) : std::nullopt,
                    v.plan->cellOperator, twoChips ? std::optional<std::string>(c.ddd) : std::nullopt,
                    twoChips ? std::optional<std::string>(phone()) : std::nullopt, v.plan->cellOperator2,
                    static_cast<std::int64_t>(v.odometer));
            if (v.plan->satOperator >= 0)
                dplus(v.terminal, v.satelliteId, v.plan->satOperator, "CS" + std::to_string(rnd_.range(10, 99)),
                      static_cast<int>(rnd_.range(1, 250)), static_cast<int>(rnd_.range(1000, 9999)));
            // Even-indexed vehicles get one to three peripherals. Zone 1 of a refrigerated vehicle
            // has type 2, and vehicle 4's zone 2 has type 9. Each is registered 30 to 900 days
            // before the period, during office hours.
            if (i % 2 == 0) {
                const int count = static_cast<int>(rnd_.range(1, 3));
                for (int zone = 1; zone <= count; ++zone) {
                    const int type = zone == 1 && v.refrigerated ? 2 : (i == 4 && zone == 2) ? 9
                                                                       : static_cast<int>(rnd_.range(1, kPeripheralTypes));
                    peripheral(v.terminal, zone, "PR" + std::to_string(rnd_.range(100000, 999999)), type,
                               At{first_ - rnd_.range(30, 900) * kDay + rnd_.range(8 * 60, 18 * 60) * kMinute});
                }
            }
            vehicles_.push_back(std::move(v));
        }
    }

    // Three letters, a digit, then a letter (70% of the time) or a digit, then two digits.
    std::string plate()
    {
        std::string p;
        for (int k = 0; k < 3; ++k)
            p += static_cast<char>('A' + rnd_.range(0, 25));
        p += static_cast<char>('0' + rnd_.range(0, 9));
        p += rnd_.chance(0.7) ? static_cast<char>('A' + rnd_.range(0, 9)) : static_cast<char>('0' + rnd_.range(0, 9));
        p += static_cast<char>('0' + rnd_.range(0, 9));
        p += static_cast<char>('0' + rnd_.range(0, 9));
        return p;
    }

    // Each satellite operator index gets its own identifier shape; index 3 and above share the
    // last form.
    std::string satelliteTerminalId(int satOperator)
    {
        switch (satOperator) {
        case 0: return hex(static_cast<std::uint32_t>(rnd_.next()), 8) + "SKY" + hex(static_cast<std::uint32_t>(rnd_.range(0, 0xFFFF)), 4);
        case 1: return std::to_string(rnd_.range(10000000, 99999999));
        case 2: return "30023401" + std::to_string(rnd_.range(1000000, 9999999));
        default: return "SAT" + std::to_string(rnd_.range(100000, 999999));
        }
    }

    // Passwords are stored as their digest. Each operator is linked to every vehicle whose carrier
    // bit is set in carrierMask; for example, a mask of 0b110 links carriers 1 and 2.
    void writeOperators()
    {
        Insert op(db_, "INSERT INTO tUsuario (IdUsuario, Nome, Login, Senha, Nivel, DataHoraSts, Status, "
                       "TentativaLogin, HabRel) VALUES (?,?,?,?,?,?,?,?,?)");
        Insert link(db_, "INSERT INTO tUsuarioVeiculo (IdUsuario, IdTerminal) VALUES (?,?)");
        for (const Operator& o : operators()) {
            const std::string digest = db::passwordDigestText(QString::fromUtf8(o.password)).toUtf8().toStdString();
            op(o.id, o.name, o.login, digest, o.level, At{first_ - 20 * kDay}, o.status, o.attempts, o.habRel);
            for (const Vehicle& v : vehicles_)
                if (o.carrierMask & (1 << v.carrier))
                    link(o.id, v.terminal);
        }
    }

    // ---- traffic -------------------------------------------------------

    void prepareTraffic()
    {
        // Every insert used while generating traffic is prepared once and kept as a member, so the
        // day loop only binds and runs.
        tele_ = std::make_unique<Insert>(
            db_, "INSERT INTO tTeleEvento (IDSequencia, IDTerminal, Veiculo, CodMsg, Evento, DataHoraEm, "
                 "DataHoraRec, Latitude, Longitude, Validade, Localizacao, Velocidade, Rumo, Ignicao, StatusVeic, "
                 "ComplementoEvt, DescComplEvt, Intervalo, IntervaloDif, Intervalo_OP, TecnologiaEvento, "
                 "TecnologiaIntervalo, Intervalo_IP_SMS, Operadora, Temperatura, StatusTemper, Umidade, Odometro) "
                 "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        exception_ = std::make_unique<Insert>(
            db_, "INSERT INTO tExcecao (IDSequencia, IdTerminal, TerminalID, Excecao, CodMsg, Evento, Ocorrencia, "
                 "ComplementoEvt, DescComplEvt, DataHoraEm, DataHoraRec, DataHoraPend, DataHoraTrat, Status, "
                 "StatusVeic, Origem, Localizacao, Motivo, IdTeleCmd) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        acomp_ = std::make_unique<Insert>(
            db_, "INSERT INTO tAcomp (IdSequencia, IdUsuAbertura, DataHoraAbertura, IdUsuFechamento, "
                 "DataHoraFechamento) VALUES (?,?,?,?,?)");
        authorisation_ = std::make_unique<Insert>(
            db_, "INSERT INTO tAutorizacao (IdSequencia, IDTerminal, CausaAutorizacao, DataHoraEm, DataHoraRec, "
                 "DataHoraPend, DataHoraTrat, Status, Motivo, StatusVeic, Localizacao, IdTeleCmd) "
                 "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
        received_ = std::make_unique<Insert>(
            db_, "INSERT INTO tMensagemRec (IdSequencia, IdTerminal, CodMsg, DataHoraEm, DataHoraRec, DatHoraLida, "
                 "Texto, StatusVeic, Localizacao) VALUES (?,?,?,?,?,?,?,?,?)");
        macroReceived_ = std::make_unique<Insert>(
            db_, "INSERT INTO tMacroRec (IdSequencia, IdTerminal, idMacro, DataHoraEm, DataHoraRec, DatHoraLida, "
                 "Texto, StatusVeic, Localizacao) VALUES (?,?,?,?,?,?,?,?,?)");
        command_ = std::make_unique<Insert>(
            db_, "INSERT INTO tTeleComando (IdSequencia, IdTerminal, CodMsg, IdUsuario, DataHoraEm, DataHoraRec, "
                 "StatusEnvio, CallProgress, Tentativas, Operadora, EnviadoCentralCliente, IP) "
                 "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
        operation_ = std::make_unique<Insert>(
            db_, "INSERT INTO tLogOperacao (IdSequencia, Operacao, IdUsuario, DataHora) VALUES (?,?,?,?)");
        remote_ = std::make_unique<Insert>(
            db_, "INSERT INTO tOpRemota (IdSequencia, DiagnosticoOpRemota) VALUES (?,?)");
        positionConfig_ = std::make_unique<Insert>(
            db_, "INSERT INTO tCfgPosicao (IdSequencia, IdTerminal, Periodo_Dif, Intervalo_CSD, Intervalo_SMS, "
                 "Intervalo_IP, Intervalo_DPlus, Intervalo_Dif_DPlus) VALUES (?,?,?,?,?,?,?,?)");
        riskConfig_ = std::make_unique<Insert>(db_, "INSERT INTO tCfgGRisco (IdSequencia, IdBase) VALUES (?,?)");
        operatorChange_ = std::make_unique<Insert>(
            db_, "INSERT INTO tCfgTrocaOperadoraCelular (IdSequencia, OperadoraCelular) VALUES (?,?)");
        sentMessage_ = std::make_unique<Insert>(
            db_, "INSERT INTO tMensagemEnv (IDSequencia, StsConfirmacao, Texto) VALUES (?,?,?)");
        sentMacro_ = std::make_unique<Insert>(
            db_, "INSERT INTO tMensagemFormatadaEnv (IdSequencia, Mensagem, Hash, StsConfReceb, IDMensagem) "
                 "VALUES (?,?,?,?,?)");
        session_ = std::make_unique<Insert>(
            db_, "INSERT INTO tUsuarioMaq (IdUsuario, Maquina, DataHoraLogin, DataHoraScan, DataHoraLogoff, "
                 "StatusLogoff) VALUES (?,?,?,?,?,?)");
        // The INSERT ... SELECT copies NomeRastreador from tRastreador, so a test of a tracker
        // model missing from that table inserts no row.
        test_ = std::make_unique<Insert>(
            db_, "INSERT INTO tTesteComunicacao (IdTerminal, NomeRastreador, IdTransp, IdUsuario, DataHoraInicio, "
                 "DataHoraFim, Status, TesteCel1, TesteCel2, TesteSat) "
                 "SELECT ?1, NomeRastreador, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9 FROM tRastreador WHERE Rastreador = ?10");
        satelliteLog_ = std::make_unique<Insert>(
            db_, "INSERT INTO tLogSatelite (IdSequencia, IdTerminal, TerminalID, IdTransp, IdFrota, Veiculo, "
                 "Cod_Operadora, Tipo_Comunicacao, DatahoraLES, DataHoraCentral, MessageID, Descricao) "
                 "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
    }

    void writeTraffic()
    {
        prepareTraffic();
        const int days = options_.days;
        std::size_t nextUpdate = 0;
        // Sorted by send time, so the day loop can release version-update commands in order as its
        // clock passes each one.
        std::sort(updates_.begin(), updates_.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        // Vehicles in the order of their emission offsets, so rows are
        // written in time order (cheaper to index).
        std::vector<Vehicle*> timeOrder;
        for (Vehicle& v : vehicles_)
            timeOrder.push_back(&v);
        // stable_sort keeps index order among equal offsets, so the draw order stays fixed for a
        // given seed.
        std::stable_sort(timeOrder.begin(), timeOrder.end(),
                         [](const Vehicle* a, const Vehicle* b) { return a->offset < b->offset; });
        for (int day = 0; day < days; ++day) {
            const Stamp dayStart = first_ + day * kDay;
            // Each day's plans are drawn for all vehicles before any row of that day is written.
            for (Vehicle& v : vehicles_)
                planDay(v);
            writeSessions(dayStart, day == days - 1);
            writeCommunicationTests(dayStart);
            writeUnregisteredAlerts(dayStart);
            for (int slot = 0; slot < kSlotsPerDay; ++slot) {
                const Stamp slotStart = dayStart + slot * kSlot;
                for (Vehicle* vehicle : timeOrder) {
                    Vehicle& v = *vehicle;
                    const Stamp at = slotStart + v.offset;
                    // An update command is written at its own send time, which may be earlier than
                    // `at`, as soon as the clock reaches it.
                    while (nextUpdate < updates_.size() && updates_[nextUpdate].second <= at) {
                        Vehicle& updated = vehicles_[static_cast<std::size_t>(updates_[nextUpdate].first)];
                        command(updated, updates_[nextUpdate].second, msg::AtualizaVersao);
                        ++nextUpdate;
                    }
                    report(v, at, at - dayStart, slot);
                    // A chance of 3/288 in each slot averages about three random commands per
                    // vehicle per day.
                    if (rnd_.chance(3.0 / kSlotsPerDay))
                        command(v, at + rnd_.range(10, 280) * kSecond, randomCommandCode());
                }
                // Slots 5, 17, 29 and so on fall once an hour; at 50% that averages about 12
                // unknown-terminal satellite rows a day.
                if (slot % 12 == 5 && rnd_.chance(0.5))
                    logUnknownSatellite(slotStart + rnd_.range(0, 299) * kSecond);
            }
        }
    }

    void planDay(Vehicle& v)
    {
        // Departure falls between 05:30 and 07:30. Lunch starts between 11:30 and 12:30 and lasts
        // 60 to 90 minutes, and the day's driving stops between 17:00 and 19:00.
        v.depart = 5 * kHour + 30 * kMinute + rnd_.range(0, 120) * kMinute;
        v.lunchStart = 11 * kHour + 30 * kMinute + rnd_.range(0, 60) * kMinute;
        v.lunchEnd = v.lunchStart + rnd_.range(60, 90) * kMinute;
        v.stop = 17 * kHour + rnd_.range(0, 120) * kMinute;
        // A quarter of the fleet hands over between risk managers each day,
        // during office hours.
        v.handOverSlot = v.riskBase && rnd_.chance(0.25) ? static_cast<int>(rnd_.range(8 * 12, 18 * 12)) : -1;
    }

    void scheduleHandOver(Vehicle& v)
    {
        const double r = rnd_.unit();
        int newBase = v.riskBase;
        // Redraws until the base differs, so kRiskBases needs at least two values.
        while (newBase == v.riskBase)
            newBase = static_cast<int>(rnd_.pick(kRiskBases));
        const std::string oldHex = hex(static_cast<std::uint32_t>(v.riskBase), 8);
        const std::string newHex = hex(static_cast<std::uint32_t>(newBase), 8);
        // 60% of hand-overs queue three events and switch riskBase; 10% queue only a disconnection
        // with an empty complement; the rest queue one connection event with a state drawn from
        // kStates.
        if (r < 0.6) {
            v.pending.push_back({msg::Evento, evt::DesconexaoGRisco, "00010000" + oldHex, ""});
            v.pending.push_back({msg::Evento, evt::ConexaoGRisco, "00010100" + newHex, ""});
            v.pending.push_back({msg::Evento, evt::ConfirmaGRisco, "00010100" + newHex, ""});
            v.riskBase = newBase;
        } else if (r < 0.7) {
            v.pending.push_back({msg::Evento, evt::DesconexaoGRisco, "", ""});
        } else {
            // Refusals and aborts: states 1 to 7, and an undefined 9.
            static constexpr int kStates[] = {0, 1, 2, 3, 4, 5, 6, 7, 9};
            const int state = static_cast<int>(rnd_.pick(kStates));
            const std::string results = state == 0 ? "0003" : "0000";
            v.pending.push_back({msg::Evento, evt::ConexaoGRisco,
                                 (state < 10 ? "0" : "") + std::to_string(state) + results + "00" + newHex, ""});
        }
    }

    // One slot of one vehicle: exactly one teleevent.
    void report(Vehicle& v, Stamp at, Stamp timeOfDay, int slot)
    {
        if (slot == v.handOverSlot)
            scheduleHandOver(v);
        const bool shouldDrive = (timeOfDay >= v.depart && timeOfDay < v.lunchStart)
                                 || (timeOfDay >= v.lunchEnd && timeOfDay < v.stop);
        // An ignition change uses the slot for the ignition event and queues follow-ups. It queues
        // coupling when a tractor starts in the morning and uncoupling when it stops for the day.
        // It queues box opening when a box vehicle stops for lunch and closing when it leaves
        // after lunch.
        if (shouldDrive != v.ignition) {
            v.ignition = shouldDrive;
            teleevent(v, at, msg::Evento, shouldDrive ? evt::IgnicaoLigada : evt::IgnicaoDesligada);
            if (v.tractor && shouldDrive && timeOfDay < v.lunchStart)
                v.pending.push_back({msg::Evento, evt::Engate, trailerId(), ""});
            if (v.tractor && !shouldDrive && timeOfDay >= v.stop)
                v.pending.push_back({msg::Evento, evt::Desengate, trailerId(), ""});
            if (v.box && !shouldDrive && timeOfDay < v.stop)
                v.pending.push_back({msg::Evento, evt::AberturaBau, hex(static_cast<std::uint32_t>(rnd_.range(0, 40)), 8), ""});
            if (v.box && shouldDrive && timeOfDay >= v.lunchEnd)
                v.pending.push_back({msg::Evento, evt::FechamentoBau, hex(static_cast<std::uint32_t>(rnd_.range(0, 40)), 8), ""});
            return;
        }
        // One slot in six, phased by terminal so that refrigerated vehicles spread out. Terminal
        // 100101 has remainder 3, so it reports the thermometer in slots 3, 9, 15 and so on.
        if (v.refrigerated && slot % 6 == v.terminal % 6) {
            thermometer(v, at);
            return;
        }
        if (!v.pending.empty()) {
            Pending p = std::move(v.pending.front());
            v.pending.pop_front();
            teleevent(v, at, p.codMsg, p.event, p.complement, p.description);
            return;
        }
        if (v.ignition) {
            drive(v);
            // At either end of the route, the position is clamped, the direction reversed and an
            // arrival sent. A departure with the same reference is queued for the next free slot.
            if (v.km <= 0 || v.km >= v.route->length()) {
                v.km = std::clamp(v.km, 0.0, v.route->length());
                v.direction = -v.direction;
                const std::string reference = hex(static_cast<std::uint32_t>(rnd_.chance(0.7) ? rnd_.range(1, 40) : 0), 8);
                teleevent(v, at, msg::Evento, evt::Chegada, reference);
                v.pending.push_back({msg::Evento, evt::Partida, reference, ""});
                return;
            }
            // Shares while driving: 1.6% exception, 0.4% authorisation, 0.8% free message, 0.5%
            // macro, 0.1% signal change, and position otherwise.
            const double r = rnd_.unit();
            if (r < 0.016)
                exceptionEvent(v, at);
            else if (r < 0.020)
                authorisation(v, at);
            else if (r < 0.028)
                receivedMessage(v, at);
            else if (r < 0.033)
                receivedMacro(v, at);
            else if (r < 0.034)
                signalChange(v, at);
            else
                teleevent(v, at, msg::Posicao);
            return;
        }
        // While parked, about 0.4% of slots send a free message and about 0.4% of the rest an
        // exception; the others send a life signal.
        if (rnd_.chance(0.004))
            receivedMessage(v, at);
        else if (rnd_.chance(0.004))
            exceptionEvent(v, at);
        else
            teleevent(v, at, msg::SinalVida);
    }

    void drive(Vehicle& v)
    {
        // A random walk of up to ±8 km/h per slot. Distance covers five minutes, so 72 km/h
        // advances 6 km. The odometer grows in either direction.
        v.speed = std::clamp(v.speed + (rnd_.unit() - 0.5) * 16, 35.0, 105.0);
        const double km = v.speed * 5.0 / 60.0;
        v.km += v.direction * km;
        v.odometer += km;
    }

    std::string trailerId()
    {
        // 15% all-zero identifiers; otherwise three non-zero 4-digit hex groups.
        if (rnd_.chance(0.15))
            return "000000000000";
        return hex(static_cast<std::uint32_t>(rnd_.range(1, 0xFFFF)), 4) + hex(static_cast<std::uint32_t>(rnd_.range(1, 0xFFFF)), 4)
               + hex(static_cast<std::uint32_t>(rnd_.range(1, 0xFFFF)), 4);
    }

    // Thermometer events of refrigerated vehicles, in turn 53, 236, 237.
    void thermometer(Vehicle& v, Stamp at)
    {
        // Readings have one decimal, as the thermometer sends them.
        v.temperature = std::round(std::clamp(v.temperature + (rnd_.unit() - 0.5) * 1.2, -24.0, 6.0) * 10) / 10;
        // Humidity is held between 300 and 950 as a whole number. Descriptions divide it by 10, so
        // 655 prints as "65,5%".
        v.humidity = std::round(std::clamp(v.humidity + (rnd_.unit() - 0.5) * 40, 300.0, 950.0));
        const double temperature = v.temperature;
        // Temperature in tenths, for example -18.3 becomes -183.
        const auto tenths = static_cast<std::int32_t>(std::lround(temperature * 10));
        static constexpr int kIntervals[] = {300, 600, 900, 1800, 3600, 43200, 45};
        const auto interval = static_cast<std::uint32_t>(rnd_.pick(kIntervals));
        static constexpr char kStatus[] = {'1', '4', '5', '9', '0', '2', '3', '6', '7', '8'};
        const char status = rnd_.pick(kStatus);
        std::string complement;
        std::string description;
        int event;
        // Cycles through the three event kinds, one per thermometer turn.
        switch (v.thermoTurn++ % 3) {
        case 0:
            event = evt::Temperatura;
            complement = hex(interval, 8) + "0000000" + status;
            description = decimalComma(temperature, 1) + "°C";
            break;
        case 1:
            event = evt::Umidade;
            complement = hex(interval, 8) + "0000000" + status + "00" + hex(static_cast<std::uint32_t>(v.humidity), 4)
                         + "0000000000";
            description = "(" + decimalComma(v.humidity / 10, 1) + "%)";
            break;
        default:
            event = evt::TemperaturaUmidade;
            // Tenths are written as 16-bit two's complement: -183 & 0xFFFF = 0xFF49, giving
            // "FF49".
            complement = "00" + hex(static_cast<std::uint32_t>(rnd_.range(0, 0xFFFF)), 4) + "000000000"
                         + std::string(1, status) + hex(interval, 8) + hex(static_cast<std::uint32_t>(tenths) & 0xFFFF, 4)
                         + "000" + std::string(1, rnd_.pick(kStatus));
            description = decimalComma(temperature, 1) + "°C " + decimalComma(v.humidity / 10, 1) + "%";
            break;
        }
        teleevent(v, at, msg::Evento, event, complement, description);
    }

    // Cumulative shares: 20% position config, 20% free message, 10% formatted message, 18%
    // position request, and 8% each for block, unblock, risk-base change and operator change.
    static int randomCommandCodeFor(double r)
    {
        if (r < 0.2) return msg::ConfigPosicao;
        if (r < 0.4) return msg::MensagemLivreEnv;
        if (r < 0.5) return msg::MensagemFormatadaEnv;
        if (r < 0.68) return msg::SolicitaPosicao;
        if (r < 0.76) return msg::Bloqueio;
        if (r < 0.84) return msg::Desbloqueio;
        if (r < 0.92) return msg::TrocaGRisco;
        return msg::TrocaOperadora;
    }
    int randomCommandCode() { return randomCommandCodeFor(rnd_.unit()); }

    // ---- deliberate cases of the vehicle-use and hand-over reports ------
    //
    // Day shapes the daily driving plan never makes, and hand-over outcomes
    // for a base the central does not know and for a terminal that never
    // confirmed one. They are written after all the traffic and draw
    // nothing from the random stream: each turns the plain report (position
    // or life signal) a vehicle sent in one five-minute slot into the event,
    // so every vehicle still reports exactly once a slot.

    struct FixedEvent {
        int terminal;
        Stamp at; // the vehicle's own emission time in its slot
        int event;
        std::string complement;
        bool ignition;
    };

    // The event `event` of `v` in the slot of day `day` holding `timeOfDay`.
    FixedEvent fixedEvent(const Vehicle& v, int day, Stamp timeOfDay, int event, std::string complement = {})
    {
        const Stamp slotStart = first_ + day * kDay + timeOfDay / kSlot * kSlot;
        return {v.terminal, slotStart + v.offset, event, std::move(complement), event == evt::IgnicaoLigada};
    }

    void writeIgnitionAndHandOverCases()
    {
        const int days = options_.days;
        const Vehicle& first = vehicles_.front();
        std::vector<FixedEvent> events;
        // The first vehicle: a day with only an ignition-off; a day whose
        // off comes before its on; an extra on before the day's departure
        // (two ons in a row); a day with only an on at 20:00. The days
        // rewritten lose their own ignition events (they become plain
        // positions).
        std::vector<int> rewritten;
        // Each case needs its day inside the period, so short periods get fewer cases.
        if (days > 1) {
            rewritten.push_back(1);
            events.push_back(fixedEvent(first, 1, 18 * kHour + 30 * kMinute, evt::IgnicaoDesligada));
        }
        if (days > 2) {
            rewritten.push_back(2);
            events.push_back(fixedEvent(first, 2, 6 * kHour, evt::IgnicaoDesligada));
            events.push_back(fixedEvent(first, 2, 20 * kHour, evt::IgnicaoLigada));
        }
        // Day 3 is not rewritten, so this extra ignition-on sits beside that day's own events.
        if (days > 3)
            events.push_back(fixedEvent(first, 3, 5 * kHour, evt::IgnicaoLigada));
        if (days > 4) {
            rewritten.push_back(4);
            events.push_back(fixedEvent(first, 4, 20 * kHour, evt::IgnicaoLigada));
        }
        // The last row of the vehicle-use report over the whole period (the
        // last vehicle of the last carrier) switches the ignition on.
        if (const Vehicle* last = lastInCarrierOrder())
            events.push_back(fixedEvent(*last, days - 1, 23 * kHour + 50 * kMinute, evt::IgnicaoLigada));

        // Every hand-over state, naming a base the central knows (12, which
        // the first vehicle confirms first) and one it does not (99), the
        // latter by a vehicle that never confirmed any base.
        const int day = std::min(1, days - 1);
        const Stamp evening = 21 * kHour;
        events.push_back(fixedEvent(first, day, evening, evt::ConfirmaGRisco, "00010100" + hex(12, 8)));
        const auto unconfirmed = std::find_if(vehicles_.begin(), vehicles_.end(), [](const Vehicle& v) { return v.riskBase == 0; });
        static constexpr int kStates[] = {0, 1, 2, 3, 4, 5, 6, 7, 9};
        for (std::size_t k = 0; k < std::size(kStates); ++k) {
            const std::string results = "0" + std::to_string(kStates[k]) + "0101" + "00";
            // The nine states go out one slot apart, from 21:05 to 21:45.
            const Stamp at = evening + static_cast<Stamp>(k + 1) * kSlot;
            events.push_back(fixedEvent(first, day, at, evt::ConexaoGRisco, results + hex(12, 8)));
            if (unconfirmed != vehicles_.end())
                events.push_back(fixedEvent(*unconfirmed, day, at, evt::ConexaoGRisco, results + hex(99, 8)));
        }

        // On the rewritten days the first vehicle's ignition events become positions first, so the
        // fixed events below are its only ignition events on those days. The day bounds are
        // compared as text.
        for (const int d : rewritten) {
            char from[24], to[24];
            formatStamp(first_ + d * kDay, from);
            formatStamp(first_ + (d + 1) * kDay, to);
            const std::string sql = "UPDATE tTeleEvento SET CodMsg = " + std::to_string(msg::Posicao)
                                    + ", Evento = NULL WHERE IDTerminal = " + std::to_string(first.terminal)
                                    + " AND CodMsg = " + std::to_string(msg::Evento) + " AND Evento IN ("
                                    + std::to_string(evt::IgnicaoLigada) + ", " + std::to_string(evt::IgnicaoDesligada)
                                    + ") AND DataHoraEm >= '" + from + "' AND DataHoraEm < '" + to + "'";
            exec(db_, sql.c_str());
        }
        // One pass over the rows: the fixed events as a table joined by
        // terminal and emission time.
        exec(db_, "CREATE TEMP TABLE tmpFixedEvent (IDTerminal INTEGER, DataHoraEm TEXT, Evento INTEGER, "
                  "ComplementoEvt TEXT, Ignicao INTEGER, PRIMARY KEY (IDTerminal, DataHoraEm))");
        {
            // INSERT OR REPLACE: a later event for the same terminal and time replaces an earlier
            // one.
            Insert fixed(db_, "INSERT OR REPLACE INTO tmpFixedEvent VALUES (?,?,?,?,?)");
            for (const FixedEvent& e : events)
                fixed(e.terminal, At{e.at}, e.event, e.complement.empty() ? std::nullopt : std::optional(e.complement),
                      e.ignition ? 1 : 0);
        }
        // Only rows that are still a position or a life signal are turned into events. An event
        // whose slot holds any other message leaves that row unchanged.
        exec(db_, ("UPDATE tTeleEvento SET CodMsg = " + std::to_string(msg::Evento)
                   + ", Evento = f.Evento, ComplementoEvt = f.ComplementoEvt, DescComplEvt = NULL, Ignicao = f.Ignicao "
                     "FROM tmpFixedEvent f WHERE tTeleEvento.IDTerminal = f.IDTerminal "
                     "AND tTeleEvento.DataHoraEm = f.DataHoraEm AND tTeleEvento.CodMsg IN ("
                   + std::to_string(msg::Posicao) + ", " + std::to_string(msg::SinalVida) + ")")
                      .c_str());
        exec(db_, "DROP TABLE tmpFixedEvent");
    }

    // The vehicle of a registered carrier that sorts last by carrier name,
    // then vehicle name; null when there is none.
    const Vehicle* lastInCarrierOrder() const
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_,
                               "SELECT v.IdTerminal FROM tVeiculo v JOIN tTransp t ON t.IDTransp = v.IDTransp "
                               "ORDER BY t.Transportadora DESC, v.Veiculo DESC LIMIT 1",
                               -1, &stmt, nullptr) != SQLITE_OK)
            throw db::DbError(QString::fromUtf8(sqlite3_errmsg(db_)));
        const int terminal = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
        sqlite3_finalize(stmt);
        const auto it = std::find_if(vehicles_.begin(), vehicles_.end(), [&](const Vehicle& v) { return v.terminal == terminal; });
        return it == vehicles_.end() ? nullptr : &*it;
    }

    // ---- rows ----------------------------------------------------------

    const std::string& locationOf(Vehicle& v, const Place& p)
    {
        if (p.km != v.locationKm || p.city != v.locationCity) {
            v.location = std::string(v.route->route->road) + ", km " + std::to_string(p.km) + " - " + p.city;
            v.locationKm = p.km;
            v.locationCity = p.city;
        }
        return v.location;
    }

    std::int64_t teleevent(Vehicle& v, Stamp at, int codMsg, std::optional<int> event = std::nullopt,
                           std::optional<std::string> complement = std::nullopt,
                           std::optional<std::string> description = std::nullopt)
    {
        // Consumes a sequence number before any draw, so the teleevent and its follow-up rows
        // share it.
        const std::int64_t seq = ++seq_;
        const Place p = placeOn(*v.route, v.km, v.direction);
        // Each draw here shifts all later values of the stream, so adding, removing or reordering
        // draws changes every row generated after it for the same seed.
        const bool satellite = v.satOperator >= 0 && rnd_.chance(0.25);
        int technology = satellite ? 3 : 2;
        // Satellite reports use technology 3. About 6% of the rest use 1 (85% of those) or 0, and
        // the others 2.
        if (!satellite && rnd_.chance(0.06))
            technology = rnd_.chance(0.85) ? 1 : 0;
        const Stamp received = at + (satellite ? rnd_.range(30, 120) : rnd_.range(2, 25)) * kSecond
                               + rnd_.range(0, 999);
        const bool moving = v.ignition && codMsg != msg::SinalVida;
        // A parked vehicle reports speed 0, and 0.2% of moving reports carry 255.
        const int speed = !moving ? 0 : rnd_.chance(0.002) ? 255 : static_cast<int>(v.speed);
        const bool fence = moving && rnd_.chance(0.1);
        // A random complement is added only to parked reports that have none.
        if (!complement && !moving && rnd_.chance(0.01))
            complement = rnd_.chance(0.5) ? "Em Manobra||Pátio" : "3||Parada para descanso";
        // Only parked reports get jitter, up to ±0.0002° on both axes.
        const double jitter = moving ? 0 : (rnd_.unit() - 0.5) * 0.0004;
        (*tele_)(seq, v.terminal, v.name, codMsg, event, At{at}, At{received}, p.lat + jitter, p.lon + jitter,
                 rnd_.chance(0.03) ? static_cast<int>(rnd_.range(1, 3)) : 0, locationOf(v, p), speed, p.heading,
                 v.ignition ? 1 : 0, moving ? 2 : 1, complement, description,
                 satellite ? static_cast<int>(rnd_.range(1, 7)) : v.intervalCode, 2, fence ? 1 : 0, technology,
                 v.intervalTechnology, v.intervalSeconds, satellite ? v.satOperator : v.cellOperator,
                 v.refrigerated ? v.temperature : -1000.0,
                 v.refrigerated ? std::optional<std::string>("Normal") : std::nullopt,
                 v.refrigerated ? static_cast<int>(v.humidity) : -1000, static_cast<std::int64_t>(v.odometer));
        ++teleevents_;
        if (satellite)
            logSatellite(v, seq, at, received, 0,
                         codMsg == msg::Evento ? "Evento " + std::to_string(event.value_or(0)) : "Posição");
        return seq;
    }

    void logSatellite(const Vehicle& v, std::int64_t seq, Stamp at, Stamp received, int type, const std::string& text)
    {
        // Turns the 100-based operator code back into an index. Only index 0 gets a message id, a
        // random 32-bit value stored signed.
        const int satOperator = v.satOperator - 100;
        (*satelliteLog_)(seq, v.terminal, v.satelliteId, v.carrier, v.fleet, v.name, satOperator, type,
                         At{at + rnd_.range(1, 20) * kSecond}, At{received},
                         satOperator == 0 ? std::optional<std::int64_t>(static_cast<std::int32_t>(rnd_.next()))
                                          : std::nullopt,
                         text);
    }

    void logUnknownSatellite(Stamp at)
    {
        // About 20% of these rows get operator 5 and type 2; the rest get operator 0 and type 0 or
        // 1.
        const bool odd = rnd_.chance(0.2);
        (*satelliteLog_)(++seq_, kUnknownSatelliteTerminal, Null{}, Null{}, Null{}, Null{}, odd ? 5 : 0,
                         odd ? 2 : static_cast<int>(rnd_.range(0, 1)), At{at}, At{at + 40 * kSecond},
                         static_cast<std::int64_t>(rnd_.range(1, 0x7FFFFFFF)), "Mensagem de terminal não cadastrado");
    }

    // Fixed satellite rows on the last day, written after all the traffic so
    // that nothing else moves: a vehicle logged under another carrier than
    // the one that now holds it, SkyWave message ids 255 and -1, and an
    // unregistered terminal with an operator code outside 0-3 and a type
    // outside 0/1.
    void writeSatelliteCases()
    {
        const auto sky = std::find_if(vehicles_.begin(), vehicles_.end(), [](const Vehicle& v) { return v.satOperator == 100; });
        const Stamp noon = last_ - kDay + 12 * kHour;
        if (sky != vehicles_.end()) {
            // Moves to the next carrier id with wrap-around; with three carriers, 3 becomes 1 and
            // 1 becomes 2.
            const int otherCarrier = sky->carrier % static_cast<int>(carriers().size()) + 1;
            (*satelliteLog_)(++seq_, sky->terminal, sky->satelliteId, otherCarrier, 1, sky->name, 0, 1, At{noon},
                             At{noon + 20 * kSecond}, std::int64_t{255}, "Telecomando registrado na transportadora anterior");
            (*satelliteLog_)(++seq_, sky->terminal, sky->satelliteId, otherCarrier, 1, sky->name, 0, 0,
                             At{noon + 5 * kMinute}, At{noon + 5 * kMinute + 20 * kSecond}, std::int64_t{-1},
                             "Teleevento registrado na transportadora anterior");
        }
        (*satelliteLog_)(++seq_, kUnknownSatelliteTerminal, Null{}, Null{}, Null{}, Null{}, 7, 3, At{noon},
                         At{noon + 40 * kSecond}, Null{}, "Operadora e tipo não definidos");
    }

    // A follow-up record: read by one handler, maybe handled by the same
    // one or another. Returns the reading and handling times.
    struct Handling {
        std::optional<At> read, handled;
        std::optional<std::string> status, reason;
    };

    // One draw r decides both outcomes. r < handledShare means read and handled, r < readShare
    // means read only, and anything else gets no tAcomp row. With 0.88 and 0.75 that gives 75%
    // handled, 13% read only and 12% untouched.
    Handling follow(std::int64_t seq, Stamp received, double readShare, double handledShare)
    {
        static const char* const kReasons[] = {
            "Motorista confirmou situação normal", "Contato com a transportadora",
            "Alarme falso - sensor com defeito", "Procedimento de segurança executado",
            "Veículo em local autorizado", "Ocorrência repassada à gerenciadora de risco",
        };
        Handling h;
        const double r = rnd_.unit();
        if (r >= readShare)
            return h;
        const int opener = rnd_.pick(kHandlers);
        const Stamp read = received + rnd_.range(30, 600) * kSecond;
        h.read = At{read};
        if (r < handledShare) {
            // 85% are closed by the handler who opened them.
            const int closer = rnd_.chance(0.85) ? opener : rnd_.pick(kHandlers);
            const Stamp handled = read + rnd_.range(3, 45) * kMinute;
            h.handled = At{handled};
            h.status = "3";
            h.reason = rnd_.pick(kReasons);
            (*acomp_)(seq, opener, At{read}, closer, At{handled});
        } else {
            h.status = "2";
            (*acomp_)(seq, opener, At{read}, Null{}, Null{});
        }
        return h;
    }

    void exceptionEvent(Vehicle& v, Stamp at)
    {
        const double kindDraw = rnd_.unit();
        // Kind 2 takes 55%, kind 3 25%, kind 4 15% and kind 1 5%.
        const int kind = kindDraw < 0.55 ? 2 : kindDraw < 0.8 ? 3 : kindDraw < 0.95 ? 4 : 1;
        const double codeDraw = rnd_.unit();
        // Occurrence 55%, event 40%, test alert 3%, free message 2%. Only events get an event
        // code; the rest get an occurrence.
        const int codMsg = codeDraw < 0.55 ? msg::Ocorrencia : codeDraw < 0.95 ? msg::Evento
                           : codeDraw < 0.98 ? msg::AlertaTeste : msg::MensagemLivreRec;
        std::optional<int> event, occurrence;
        if (codMsg == msg::Evento)
            event = rnd_.pick(evt::exceptional);
        else
            occurrence = rnd_.pick(kOccurrences);
        raise(v, at, kind, codMsg, event, occurrence, std::nullopt);
    }

    void signalChange(Vehicle& v, Stamp at)
    {
        raise(v, at, 2, msg::Evento, static_cast<int>(rnd_.range(evt::TrocaSinalPrimeiro, evt::TrocaSinalUltimo)),
              std::nullopt, "Central " + std::to_string(rnd_.range(1, 3)));
    }

    void raise(Vehicle& v, Stamp at, int kind, int codMsg, std::optional<int> event, std::optional<int> occurrence,
               std::optional<std::string> description)
    {
        // A complement is drawn only for events.
        const std::optional<std::string> complement =
            event ? std::optional<std::string>(hex(static_cast<std::uint32_t>(rnd_.range(0, 255)), 8)) : std::nullopt;
        const std::int64_t seq = teleevent(v, at, codMsg, event, complement, description);
        const Stamp received = at + rnd_.range(2, 25) * kSecond;
        const Handling h = follow(seq, received, 0.88, 0.75);
        std::optional<std::int64_t> reply;
        // A handled kind-4 alert triggers a blocking command one minute after handling, and the
        // exception row keeps that command's sequence as its reply.
        if (kind == 4 && h.handled)
            reply = command(v, h.handled->t + kMinute, msg::Bloqueio);
        (*exception_)(seq, v.terminal, v.satelliteId.empty() ? std::nullopt : std::optional<std::string>(v.satelliteId),
                      kind, codMsg, event, occurrence, complement, description, At{at}, At{received}, h.read,
                      h.handled, h.status, v.ignition ? 2 : 1, rnd_.chance(0.9) ? 1 : 2, v.location, h.reason, reply);
    }

    void authorisation(Vehicle& v, Stamp at)
    {
        const std::int64_t seq = teleevent(v, at, msg::Autorizacao);
        const Stamp received = at + rnd_.range(2, 25) * kSecond;
        const Handling h = follow(seq, received, 0.9, 0.7);
        std::optional<std::int64_t> reply;
        // 80% of handled authorisations are answered with an opening command one minute later.
        if (h.handled && rnd_.chance(0.8))
            reply = command(v, h.handled->t + kMinute, msg::AutorizaAbertura);
        (*authorisation_)(seq, v.terminal, rnd_.pick(kAuthorisationCauses), At{at}, At{received},
                          h.read, h.handled, h.status, h.reason, v.ignition ? 2 : 3, v.location, reply);
    }

    void receivedMessage(Vehicle& v, Stamp at)
    {
        static const char* const kTexts[] = {
            "Chegando ao cliente em 30 minutos", "Pneu furado, parado no acostamento",
            "Trânsito lento na serra, previsão de atraso de 1 hora", "Carga entregue sem avarias",
            "Aguardando liberação da doca", "Parada para almoço", "Posto fiscal, aguardando vistoria",
            "Solicito rota alternativa, pista interditada",
        };
        const std::int64_t seq = teleevent(v, at, msg::MensagemLivreRec);
        const Stamp received = at + rnd_.range(2, 25) * kSecond;
        // Only the read time reaches tMensagemRec, although follow may also write a closing to
        // tAcomp.
        const Handling h = follow(seq, received, 0.75, 0.4);
        (*received_)(seq, v.terminal, msg::MensagemLivreRec, At{at}, At{received}, h.read, rnd_.pick(kTexts),
                     v.ignition ? 2 : 1, v.location);
    }

    std::string macroText(int macro)
    {
        static const char* const kCities[] = {"Porto_Alegre", "Belo_Horizonte", "Rio_de_Janeiro", "Curitiba"};
        static const char* const kNames[] = {"José_Carlos", "Maria_Aparecida", "Antônio_Souza"};
        switch (macro) {
        // Fields are separated by '\r'. Macros 1 and 2 have their own layouts; any other number
        // gets the last one.
        case 1: return plate() + "\r" + rnd_.pick(kCities) + "\r" + std::to_string(rnd_.range(100000, 999999));
        case 2:
            return std::to_string(rnd_.range(100000, 999999)) + "\r" + rnd_.pick(kNames) + "\r"
                   + "Entrega conferida e sem avarias, canhoto assinado pelo recebedor";
        default: return std::string("Posto_Graal_Resende\r") + std::to_string(rnd_.range(15, 90));
        }
    }

    void receivedMacro(Vehicle& v, Stamp at)
    {
        const std::int64_t seq = teleevent(v, at, msg::MensagemFormatadaRec);
        const Stamp received = at + rnd_.range(2, 25) * kSecond;
        const Handling h = follow(seq, received, 0.8, 0.5);
        const int macro = rnd_.pick(kMacros);
        (*macroReceived_)(seq, v.terminal, macro, At{at}, At{received}, h.read, macroText(macro),
                          rnd_.chance(0.05) ? 7 : v.ignition ? 2 : 1, v.location);
    }

    // A telecommand to the vehicle; returns its sequence number.
    std::int64_t command(Vehicle& v, Stamp at, int codMsg)
    {
        static const char* const kTexts[] = {
            "Favor confirmar posição e previsão de chegada", "Desvio autorizado pela BR-116",
            "Aguardar no posto até nova orientação", "Entrega reprogramada para amanhã às 08h",
            "Contatar a central pelo 0800 assim que possível",
        };
        // 12 of the 19 entries are 0, so about 63% of commands are confirmed.
        static constexpr int kStatus[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 1, 1, 17, 131, 130, 254};
        static const char* const kRelays[] = {"10.20.0.5", "10.30.0.7", "192.168.50.9", "0.0.0.0"};
        const std::int64_t seq = ++seq_;
        const int handler = rnd_.pick(kHandlers);
        const int status = rnd_.pick(kStatus);
        const bool satellite = v.satOperator >= 0 && rnd_.chance(0.3);
        const int medium = satellite ? 3 : rnd_.chance(0.1) ? 1 : 2;
        // 10% of cellular commands have no network.
        std::optional<int> network = satellite ? v.satOperator : v.cellOperator;
        if (!satellite && rnd_.chance(0.1))
            network.reset();
        // Configuration and operator-change commands are never relayed; the others are relayed 8%
        // of the time.
        const bool relayed = codMsg != msg::ConfigPosicao && codMsg != msg::TrocaOperadora && rnd_.chance(0.08);
        const bool confirmed = status == 0;
        // An unconfirmed command still gets a time one minute later, used only by the satellite
        // log.
        const Stamp confirmedAt = confirmed ? at + rnd_.range(5, 120) * kSecond : at + kMinute;
        (*command_)(seq, v.terminal, codMsg, handler, At{at},
                    confirmed ? std::optional<At>(At{confirmedAt}) : std::nullopt, status, medium,
                    status == 1 ? 3 : static_cast<int>(rnd_.range(1, 2)), network, relayed ? 1 : 0,
                    relayed ? std::optional<std::string>(rnd_.pick(kRelays)) : std::nullopt);
        (*operation_)(seq, 1, handler, At{at - rnd_.range(2, 30) * kSecond});
        if (status == 0 && rnd_.chance(0.6))
            (*remote_)(seq, static_cast<int>(rnd_.pick(std::array{0, 0, 0, 255, 7})));
        // readShare 1.0 means these follow-ups are always read, and 60% are handled.
        if (rnd_.chance(0.3))
            follow(seq, at, 1.0, 0.6);
        switch (codMsg) {
        case msg::ConfigPosicao:
            (*positionConfig_)(seq, v.terminal, static_cast<int>(rnd_.pick(std::array{0, 30, 60, 120})),
                               static_cast<int>(rnd_.range(0, 15)),
                               static_cast<int>(rnd_.pick(std::array{0, 60, 300, 600, 1800, 3600, 45})),
                               static_cast<int>(rnd_.pick(std::array{0, 30, 60, 120, 300, 600})),
                               static_cast<int>(rnd_.range(0, 15)), static_cast<int>(rnd_.range(0, 15)));
            break;
        case msg::MensagemLivreEnv:
            (*sentMessage_)(seq, rnd_.pick(std::array{"N", "P", "C"}), rnd_.pick(kTexts));
            break;
        case msg::MensagemFormatadaEnv: {
            static const char* const kHashes[] = {"3F2A9C0D5E7B41A8B6C2D9E0F1A2B3C4", "7C1E4B2F9A0D4E6B8C3A5F7E9D1B2C40",
                                                  "B5D8E2A14C7F4A9E8D6C3B2A1F0E9D87", "00000000000000000000000000000000"};
            // which chooses both the template text (which + 1, so 3 uses macroText's last layout)
            // and its hash. sentMacros_ numbers IDMensagem from 1.
            const int which = static_cast<int>(rnd_.range(0, 3));
            (*sentMacro_)(seq, macroText(which + 1), kHashes[which], status == 0 ? 1 : 0, ++sentMacros_);
            break;
        }
        case msg::TrocaGRisco:
            (*riskConfig_)(seq, rnd_.pick(kRiskBases));
            break;
        case msg::TrocaOperadora:
            (*operatorChange_)(seq, static_cast<int>(rnd_.range(1, 4)));
            break;
        default:
            break;
        }
        if (satellite)
            logSatellite(v, seq, at, confirmedAt, 1, "Telecomando " + std::to_string(codMsg));
        return seq;
    }

    // Fixed rows the message reports show on every demo database, written
    // after the traffic (they draw no random numbers): on the first vehicle,
    // on the last day, a received and a sent free message at the same times
    // with the same text; a template without fields and one whose title runs
    // past the 40-column screen, each with a received message; and a
    // delivery whose note continues on the next screen line.
    void writeMessageCases()
    {
        // Template 4 has no fields; template 5 has a title field and a label field.
        Insert macro(db_, "INSERT INTO tCfgMacro (idMacro, Hash, Titulo, Terminal) VALUES (?,?,?,?)");
        Insert field(db_, "INSERT INTO tCfgMacroCampos (idMacro, Tipo, Nome, Lin, Col, Alin) VALUES (?,?,?,?,?,?)");
        Insert sent(db_, "INSERT INTO tTeleComando (IdSequencia, IdTerminal, CodMsg, DataHoraEm, DataHoraRec, StatusEnvio) "
                         "VALUES (?,?,?,?,?,0)");
        macro(4, "5E0A7D3C1B9F4E2A8C6D0B1A2F3E4D5C", "Aviso sem Campos", 1);
        macro(5, "9D4C2B1A0F8E4D7C6B5A3F2E1D0C9B8A", "Atenção na Rota", 1);
        field(5, 1, "ATENÇÃO: RODOVIA COM OBRAS E DESVIOS", 1, 10, 0);
        field(5, 3, "Trecho:", 2, 1, 0);

        const Vehicle& v = vehicles_.front();
        const Stamp day = last_ - kDay;
        const char* const text = "Recebido, seguindo viagem conforme combinado";
        const Stamp at = day + 10 * kHour, received = at + 20 * kSecond;
        (*received_)(++seq_, v.terminal, msg::MensagemLivreRec, At{at}, At{received}, Null{}, text, 2, v.location);
        // Sent at the same times as the received message above, and tMensagemEnv reuses this
        // command's sequence number.
        sent(++seq_, v.terminal, msg::MensagemLivreEnv, At{at}, At{received});
        (*sentMessage_)(seq_, "C", text);

        struct Received {
            int macro;
            const char* text;
        };
        constexpr Received kReceived[] = {
            {4, "Pneu_furado\rAguardando socorro no acostamento"},
            {5, "BR-116 km 210 a 230"},
            {2, "482913\rMaria_Aparecida\rEntrega conferida sem avarias,\rcanhoto assinado pelo recebedor"},
        };
        // The three macros arrive at 10:30, 10:40 and 10:50, fifteen seconds after sending.
        Stamp next = day + 10 * kHour + 30 * kMinute;
        for (const Received& r : kReceived) {
            (*macroReceived_)(++seq_, v.terminal, r.macro, At{next}, At{next + 15 * kSecond}, Null{}, r.text, 2, v.location);
            next += 10 * kMinute;
        }
    }

    // Alerts of terminals outside the vehicle register, read and handled.
    void writeUnregisteredAlerts(Stamp dayStart)
    {
        Insert& tele = *tele_;
        // One alert a day for each unregistered terminal, between 06:00 and 20:00. The first
        // terminal sends by satellite, and every alert is read and closed.
        for (const int terminal : kUnregisteredTerminals) {
            const Stamp at = dayStart + rnd_.range(6 * 60, 20 * 60) * kMinute;
            const std::int64_t seq = ++seq_;
            const bool satellite = terminal == kUnregisteredTerminals[0];
            const int codMsg = satellite ? msg::MensagemSatelite : msg::Ocorrencia;
            const int occurrence = rnd_.pick(kOccurrences);
            tele(seq, terminal, Null{}, codMsg, Null{}, At{at}, At{at + 20 * kSecond}, -23.5 - rnd_.unit(),
                 -46.6 - rnd_.unit(), 0, "Terminal não cadastrado", 0, 0, 0, 1, Null{}, Null{}, 4, 2, 0,
                 satellite ? 3 : 2, 0, 0, satellite ? 100 : 1, -1000.0, Null{}, -1000, 0);
            ++teleevents_;
            const int opener = rnd_.pick(kHandlers);
            const int closer = rnd_.pick(kHandlers);
            const Stamp read = at + rnd_.range(1, 10) * kMinute;
            const Stamp handled = read + rnd_.range(5, 30) * kMinute;
            (*acomp_)(seq, opener, At{read}, closer, At{handled});
            (*exception_)(seq, terminal, satellite ? std::optional<std::string>("01077788SKY3C5A") : std::nullopt, 2,
                          codMsg, Null{}, occurrence, Null{}, Null{}, At{at}, At{at + 20 * kSecond}, At{read},
                          At{handled}, "3", 1, 1, "Terminal não cadastrado", "Terminal em teste de bancada", Null{});
        }
    }

    // Fixed rows, after the traffic and without drawing from its random
    // stream, for handling cases the traffic never produces: an alert of an
    // unregistered terminal read but never closed ("Outros Alertas" leaves
    // it out), a request and an alarm whose status is "1" (untreated), and a
    // command that carries a client central's IP without being relayed.
    void writeHandlingCases()
    {
        // Uses the first vehicle of carrier 1; with no such vehicle, none of these rows are
        // written.
        const auto first = std::find_if(vehicles_.begin(), vehicles_.end(), [](const Vehicle& v) { return v.carrier == 1; });
        if (first == vehicles_.end())
            return;
        const Vehicle& v = *first;
        const Stamp noon = last_ - kDay + 12 * kHour;
        const int terminal = kUnregisteredTerminals[1];
        // Read five minutes after noon but never closed: status "2" and no closing handler.
        const std::int64_t alert = ++seq_;
        (*tele_)(alert, terminal, Null{}, msg::Ocorrencia, Null{}, At{noon}, At{noon + 20 * kSecond}, -23.6, -46.7, 0,
                 "Terminal não cadastrado", 0, 0, 0, 1, Null{}, Null{}, 4, 2, 0, 2, 0, 0, 1, -1000.0, Null{}, -1000, 0);
        ++teleevents_;
        (*acomp_)(alert, kHandlers[0], At{noon + 5 * kMinute}, Null{}, Null{});
        (*exception_)(alert, terminal, Null{}, 2, msg::Ocorrencia, Null{}, kOccurrences[2], Null{}, Null{}, At{noon},
                      At{noon + 20 * kSecond}, At{noon + 5 * kMinute}, Null{}, "2", 1, 1, "Terminal não cadastrado",
                      Null{}, Null{});

        // The authorisation and the alarm are written with status "1" and no reading or handling
        // times.
        const Stamp at = noon + 10 * kMinute;
        (*authorisation_)(++seq_, v.terminal, kAuthorisationCauses[1], At{at}, At{at + 4 * kSecond}, Null{}, Null{}, "1",
                          Null{}, 2, "Pátio da transportadora", Null{});
        (*exception_)(++seq_, v.terminal, Null{}, 3, msg::Ocorrencia, Null{}, kOccurrences[0], Null{}, Null{},
                      At{at + kMinute}, At{at + kMinute + 3 * kSecond}, Null{}, Null{}, "1", 1, 1,
                      "Pátio da transportadora", Null{}, Null{});
        const std::int64_t command = ++seq_;
        (*command_)(command, v.terminal, msg::Bloqueio, kHandlers[0], At{at + 2 * kMinute},
                    At{at + 2 * kMinute + 40 * kSecond}, 0, 2, 1, v.cellOperator, 0, "10.20.0.5");
        (*operation_)(command, 1, kHandlers[0], At{at + 2 * kMinute - 10 * kSecond});
    }

    void writeSessions(Stamp dayStart, bool lastDay)
    {
        // Operators 1, 2, 3, 4 and 8 log in between 07:00 and 07:30 and log off between 15:00 and
        // 18:00. On the last day operator 2 has no logoff.
        for (const int id : {1, 2, 3, 4, 8}) {
            const Stamp login = dayStart + 7 * kHour + rnd_.range(0, 30) * kMinute;
            const Stamp logoff = dayStart + 15 * kHour + rnd_.range(0, 180) * kMinute;
            const std::string machine = "CENTRAL-PC0" + std::to_string(id);
            if (lastDay && id == 2) // still logged on
                (*session_)(id, machine, At{login}, At{login + 2 * kHour}, Null{}, Null{});
            else
                (*session_)(id, machine, At{login}, At{logoff}, At{logoff}, rnd_.chance(0.9) ? 1 : 0);
        }
    }

    void writeCommunicationTests(Stamp dayStart)
    {
        // About one test per six vehicles each day, at least one; 20 vehicles give three tests.
        const int count = std::max(1, options_.vehicles / 6);
        for (int k = 0; k < count; ++k) {
            const Vehicle& v = vehicles_[static_cast<std::size_t>(rnd_.range(0, options_.vehicles - 1))];
            const Stamp start = dayStart + rnd_.range(8 * 60, 18 * 60) * kMinute;
            const double who = rnd_.unit();
            // 80% are run by a handler, 15% by nobody, and 5% by user 99.
            const std::optional<int> user = who < 0.8 ? std::optional<int>(rnd_.pick(kHandlers))
                                            : who < 0.95 ? std::nullopt : std::optional<int>(99);
            auto result = [&] { return static_cast<int>(rnd_.pick(std::array{0, 0, 0, 1, 2, 3, 5, 9})); };
            const int cell1 = result();
            // A vehicle without a second chip or a satellite link gets result 4 for that channel.
            const int cell2 = v.plan->cellOperator2 ? result() : 4;
            const int sat = v.satOperator >= 0 ? result() : 4;
            (*test_)(v.terminal, v.carrier, user, At{start}, At{start + rnd_.range(2, 15) * kMinute},
                 static_cast<int>(rnd_.range(kTestStateFirst, kTestStateLast)), cell1, cell2, sat, v.plan->model);
        }
    }

    // Fixed rows, after the generated traffic, for cases of the operations
    // reports the random traffic may miss: an operator whose only
    // connection lasted 26 hours (its mean prints 02:00:00), a test of the
    // first radio tracker (type 2000) with network result 9 and no
    // operator, and an alert of event 516 sent as an occurrence (code 148,
    // which the signal-change report leaves out), on the period's last day.
    void writeOperationsCases()
    {
        const Stamp lastDay = last_ - kDay;
        (*session_)(5, "CENTRAL-PC05", At{lastDay - kDay + 8 * kHour}, At{lastDay + 10 * kHour},
                    At{lastDay + 10 * kHour}, 1);
        // Inserts at most one row: the vehicle with the lowest terminal among those with tracker
        // 2000. No row is inserted when there is none.
        Insert radioTest(db_, "INSERT INTO tTesteComunicacao (IdTerminal, NomeRastreador, IdTransp, IdUsuario, "
                              "DataHoraInicio, DataHoraFim, Status, TesteCel1, TesteCel2, TesteSat) "
                              "SELECT v.IdTerminal, r.NomeRastreador, v.IDTransp, NULL, ?1, ?2, ?3, 9, 4, 4 "
                              "FROM tVeiculo v JOIN tRastreador r ON r.Rastreador = v.Rastreador "
                              "WHERE v.Rastreador = 2000 ORDER BY v.IdTerminal LIMIT 1");
        radioTest(At{lastDay + 9 * kHour}, At{lastDay + 9 * kHour + 4 * kMinute}, kTestStateFirst);
        // On the first position of the day that is not an exception yet.
        Insert occurrence(db_, "INSERT INTO tExcecao (IDSequencia, IdTerminal, Excecao, CodMsg, Evento, Ocorrencia, "
                               "DataHoraEm, DataHoraRec, Status, StatusVeic, Origem) "
                               "SELECT t.IDSequencia, t.IDTerminal, 2, ?1, ?2, ?3, t.DataHoraEm, t.DataHoraRec, '1', "
                               "t.StatusVeic, 1 FROM tTeleEvento t WHERE t.CodMsg = ?4 AND t.DataHoraEm >= ?5 "
                               "AND t.IDSequencia NOT IN (SELECT IDSequencia FROM tExcecao) "
                               "ORDER BY t.DataHoraEm LIMIT 1");
        occurrence(msg::Ocorrencia, evt::TrocaSinalPrimeiro + 2, kOccurrences[0], msg::Posicao, At{lastDay + 12 * kHour});
    }

    sqlite3* db_;
    DemoOptions options_;
    Random rnd_;
    Stamp first_, last_;
    std::vector<RouteGeometry> geometry_;
    std::vector<Vehicle> vehicles_;
    std::vector<std::pair<int, Stamp>> updates_; // vehicle index, version update sent
    // Shared by every row kind, so sequence numbers never repeat across tables.
    std::int64_t seq_ = 0;
    // Counts inserted tTeleEvento rows.
    std::int64_t teleevents_ = 0;
    int sentMacros_ = 0;
    std::unique_ptr<Insert> tele_, exception_, acomp_, authorisation_, received_, macroReceived_, command_,
        operation_, remote_, positionConfig_, riskConfig_, operatorChange_, sentMessage_, sentMacro_, satelliteLog_,
        session_, test_;
};

// The customs reports' cases, written over the generated traffic with fixed
// statements (no random draw): the central treats the ignition-on event as
// handleable, so the customs alert report has rows; and the last two reports
// of the first vehicle of operator 1 become one ignition-on event sent twice
// (same time, type and position), with no ignition-off after it -- a trip
// that has not arrived and a duplicate alert. Row counts stay as generated.
void writeCustomsCases(sqlite3* db)
{
    // Marks event 0 as handleable in the central's event table.
    exec(db, "UPDATE tEvento SET Tratavel = 'S' WHERE Evento = 0");
    // Takes the lowest terminal linked to operator 1 that has a plate and a joined carrier. Its
    // last two reports become ignition-on events with the time and position of the latest one.
    // Both keep their own sequence numbers, so row counts do not change.
    exec(db, "UPDATE tTeleEvento AS t SET CodMsg = 149, Evento = 0, Ignicao = 1, Velocidade = 0,"
             " DataHoraEm = l.DataHoraEm, Latitude = l.Latitude, Longitude = l.Longitude, Localizacao = l.Localizacao"
             " FROM (SELECT IDTerminal, DataHoraEm, Latitude, Longitude, Localizacao FROM tTeleEvento"
             "       WHERE IDTerminal = (SELECT min(v.IdTerminal) FROM tVeiculo v"
             "                           JOIN tTransp c ON c.IDTransp = v.IDTransp"
             "                           JOIN tUsuarioVeiculo u ON u.IdTerminal = v.IdTerminal AND u.IdUsuario = 1"
             "                           WHERE v.Placas IS NOT NULL)"
             "       ORDER BY DataHoraEm DESC LIMIT 1) AS l"
             " WHERE t.IDSequencia IN (SELECT IDSequencia FROM tTeleEvento WHERE IDTerminal = l.IDTerminal"
             "                         ORDER BY DataHoraEm DESC LIMIT 2)");
}

} // namespace

DemoResult generateDemo(const QString& path, const DemoOptions& options)
{
    // Range checks run before any file is touched.
    if (options.vehicles < 1 || options.vehicles > 100000)
        throw std::invalid_argument("o número de veículos deve estar entre 1 e 100000");
    if (options.days < 1 || options.days > 3660)
        throw std::invalid_argument("o número de dias deve estar entre 1 e 3660");
    // An existing file is refused, so the catch below only ever deletes a file this call created.
    if (QFileInfo::exists(path))
        throw db::DbError(QStringLiteral("%1: o arquivo já existe").arg(path));
    DemoResult result;
    result.lastDay = options.end.isValid() ? options.end : QDate::currentDate();
    // The period ends on `end`, or today, and spans `days` days inclusive; 7 days start six days
    // before the last.
    result.firstDay = result.lastDay.addDays(1 - options.days);

    QElapsedTimer clock;
    clock.start();
    try {
        db::SqliteDriver driver(path, true);
        sqlite3* db = driver.handle();
        // A new file that nobody else reads yet: no journal, no syncs.
        exec(db, "PRAGMA page_size = 16384; PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; "
                 "PRAGMA locking_mode = EXCLUSIVE; PRAGMA cache_size = -262144; PRAGMA temp_store = MEMORY; "
                 "PRAGMA threads = 2");
        // Only tables are created now; indexes come after the load, so the inserts do not maintain
        // them.
        applySchema(db, SchemaPart::Tables);
        // All generated rows go into one transaction.
        exec(db, "BEGIN");
        Generator generator(db, options, result.firstDay, result.lastDay);
        result.teleevents = generator.run();
        writeCustomsCases(db);
        exec(db, "COMMIT");
        result.loadSeconds = clock.nsecsElapsed() / 1e9;
        applySchema(db, SchemaPart::Indexes);
        // Restores durable journaling and normal locking before the file is handed over.
        exec(db, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL; PRAGMA locking_mode = NORMAL");
    } catch (...) {
        // The file is ours (it did not exist): leave no half-built database.
        QFile::remove(path);
        // The driver lives inside the try block, so it is destroyed before the handler runs and
        // the file is closed before it is removed.
        throw;
    }
    result.indexSeconds = clock.nsecsElapsed() / 1e9 - result.loadSeconds;
    result.fileBytes = QFileInfo(path).size();
    return result;
}

} // namespace rel::embedded
