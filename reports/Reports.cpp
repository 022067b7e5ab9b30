/*
 * Declares every report as one row of a ReportRegistration table and adds the rows to the registry
 * in table order. Each row gives a catalogue name, a number, the builder that loads the data and
 * the form that prints it. The number is -1 in every row except the two RdBtnFuncProg rows, which
 * carry 0 and 1, so that one name leads to two forms that share CarregaQryFuncProg.
 */
#include "reports/Reports.h"

#include "reports/frame/TfrmPntRef.h"
#include "reports/frame/TfrmRelatClasse.h"
#include "reports/frame/TfrmRelatPerifericos.h"
#include "reports/frame/TfrmRelatVeic.h"
#include "reports/messages/TfrmRelatAlerta.h"
#include "reports/messages/TfrmRelatAuto.h"
#include "reports/messages/TfrmRelatBloq.h"
#include "reports/messages/TfrmRelatMens.h"
#include "reports/messages/TfrmRelatMensER.h"
#include "reports/messages/TfrmRelatMensF.h"
#include "reports/messages/TfrmRelatMensFEnv.h"
#include "reports/messages/TfrmRelatMensR.h"
#include "reports/messages/TfrmRelatOutAlerta.h"
#include "reports/messages/TfrmRelatRecibo.h"
#include "reports/messages/TfrmRelatTcmd.h"
#include "reports/operations/FuncProg.h"
#include "reports/operations/TFRelatFuncProgTotal.h"
#include "reports/operations/TfrmComunicPos.h"
#include "reports/operations/TfrmOperadores.h"
#include "reports/operations/TfrmRelRFB.h"
#include "reports/operations/TfrmRelatEstatisticaSat.h"
#include "reports/operations/TfrmRelatFuncProg_Res.h"
#include "reports/operations/TfrmRelatTempAtend.h"
#include "reports/operations/TfrmRelatTransicao.h"
#include "reports/operations/TfrmRelatTrocaSinalCM.h"
#include "reports/operations/TfrmTestesComunicacao.h"
#include "reports/tracking/TfrmRelatEven.h"
#include "reports/tracking/TfrmRelatEvtEspeciais.h"
#include "reports/tracking/TfrmRelatEvtOcorridos.h"
#include "reports/tracking/TfrmRelatIgnicao.h"
#include "reports/tracking/TfrmRelatPos.h"
#include "reports/tracking/TfrmRelatTemper.h"
#include "reports/tracking/TfrmRelatTrocaGRisco.h"

namespace rel::reports {

void registerReports(data::ReportRegistry& registry)
{
    // Builders can be shared: CarregaQryPrinc serves both RdBtnPos and RdBtnEvtOcorridos, and
    // CarregaQryBloq serves both RdBtnBloq and RdBtnEvtEspeciais, so a change to either builder
    // reaches two reports. Adding a report means adding one row here, with the same four fields in
    // the same order.
    const data::ReportRegistration reports[] = {
        {QStringLiteral("rbListagemPerifericos"), -1, AbreCadastroPerifericos, TfrmRelatPerifericos},
        {QStringLiteral("RdBtnClasses"), -1, CarregaClasse, TfrmRelatClasse},
        {QStringLiteral("RdBtnPntRef"), -1, CarregaQryPntRef, TfrmPntRef},
        {QStringLiteral("RdBtnVeic"), -1, CarregaQryVeic, TfrmRelatVeic},
        {QStringLiteral("RdBtnPos"), -1, CarregaQryPrinc, TfrmRelatPos},
        {QStringLiteral("RdBtnEven"), -1, CarregaQryEven, TfrmRelatEven},
        {QStringLiteral("RdBtnTemper"), -1, CarregaQryTemper, TfrmRelatTemper},
        {QStringLiteral("RdBtnEvtIgnicao"), -1, CarregaQryIgnicao, TfrmRelatIgnicao},
        {QStringLiteral("RdBtnTrocaGRisco"), -1, CarregaTrocaGRisco, TfrmRelatTrocaGRisco},
        {QStringLiteral("RdBtnEvtOcorridos"), -1, CarregaQryPrinc, TfrmRelatEvtOcorridos},
        {QStringLiteral("RdBtnTransicao"), -1, CarregaQryTransicao, TfrmRelatTransicao},
        {QStringLiteral("RdBtnAuto"), -1, CarregaQryAuto, TfrmRelatAuto},
        {QStringLiteral("RdBtnBloq"), -1, CarregaQryBloq, TfrmRelatBloq},
        {QStringLiteral("RdBtnEvtEspeciais"), -1, CarregaQryBloq, TfrmRelatEvtEspeciais},
        {QStringLiteral("RdBtnTCmd"), -1, CarregaQryTcmd, TfrmRelatTcmd},
        {QStringLiteral("RdBtnAlerta"), -1, CarregaQryAlerta, TfrmRelatAlerta},
        {QStringLiteral("RdBtnOutAlertas"), -1, CarregaQryOutros, TfrmRelatOutAlerta},
        {QStringLiteral("RdBtnMens"), -1, CarregaQryMens, TfrmRelatMens},
        {QStringLiteral("RdBtnMensR"), -1, CarregaQryMensR, TfrmRelatMensR},
        {QStringLiteral("RdBtnMensER"), -1, CarregaQryMensER, TfrmRelatMensER},
        {QStringLiteral("RdBtnMensF"), -1, CarregaQryMensF, TfrmRelatMensF},
        {QStringLiteral("RdBtnMensFEnv"), -1, CarregaQryMensFEnv, TfrmRelatMensFEnv},
        {QStringLiteral("RdBtnRecibo"), -1, CarregaQryRecibo, TfrmRelatRecibo},
        {QStringLiteral("rbComunicSat"), -1, CarregaQryComunicSat, TfrmComunicPos},
        {QStringLiteral("rbEstatisticaSat"), -1, CarregaQryEstatisticaSat, TfrmRelatEstatisticaSat},
        {QStringLiteral("RdBtnFuncProg"), 0, CarregaQryFuncProg, TFRelatFuncProgTotal},
        {QStringLiteral("RdBtnFuncProg"), 1, CarregaQryFuncProg, TfrmRelatFuncProg_Res},
        {QStringLiteral("RdBtnRFBViagem"), -1, CarregaQryRFBViagem, TfrmRelRFBViagem},
        {QStringLiteral("RdBtnRFBParada"), -1, CarregaQryRFBParada, TfrmRelRFBParada},
        {QStringLiteral("RdBtnRFBTrajet"), -1, CarregaQryRFBTrajet, TfrmRelRFBTrajet},
        {QStringLiteral("RdBtnRFBDesvio"), -1, CarregaQryRFBDesvio, TfrmRelRFBDesvio},
        {QStringLiteral("RdBtnRFBRotasx"), -1, CarregaQryRFBRotasx, TfrmRelRFBRotasx},
        {QStringLiteral("RdBtnRFBAlerta"), -1, CarregaQryRFBAlerta, TfrmRelRFBAlerta},
        {QStringLiteral("rbAcomp"), -1, CarregaQryAcomp, TfrmRelatTempAtend},
        {QStringLiteral("rbOperadores"), -1, CarregaQryOperadores, TfrmOperadores},
        {QStringLiteral("rbTestesComunicacao"), -1, CarregaQryTestesComunicacao, TfrmTestesComunicacao},
        {QStringLiteral("rbTrocaSinal"), -1, CarregaTrocaSinalCM, TfrmRelatTrocaSinalCM},
    };
    // Each row is passed once, in the order above; the array is local, so it lives only for this
    // call.
    for (const data::ReportRegistration& r : reports)
        registry.add(r);
}

} // namespace rel::reports
