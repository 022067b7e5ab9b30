--@ expect rows
--@ param IdUsuario int 1
--@ param DataInicial datetime period-start
--@ param DataFinal datetime period-end
--@ param Veic str query:SELECT Veiculo FROM tVeiculo WHERE IDTransp IN (SELECT IDTransp FROM tTransp) ORDER BY IdTerminal LIMIT 1
--@ param Transp str query:SELECT t.Transportadora FROM tVeiculo v JOIN tTransp t ON t.IDTransp = v.IDTransp WHERE v.Veiculo = (SELECT Veiculo FROM tVeiculo WHERE IDTransp IN (SELECT IDTransp FROM tTransp) ORDER BY IdTerminal LIMIT 1)
select distinct 
t1.IdSequencia, t3.Transportadora, t2.Veiculo, Comando=tm.Descricao, 
DataHoraCmd=t1.DataHoraEm, Estado=t1.StatusEnvio, 
DiagnosticoOpRemota = isnull(O.DiagnosticoOpRemota, 100), 
DataHoraCnf=t1.DataHoraRec, ac.DataHora as DataHoraAbertura, USU1.Login, t1.CodMsg, t2.Rastreador, t1.CallProgress, t1.Tentativas, Operadora = isnull(t1.Operadora, 255),
IdBaseTroca = GR.IdBase, ttroca.OperadoraCelular, 
t1.EnviadoCentralCliente, t1.IP, 
Periodo_Dif_Atual      = isnull((select Periodo_Dif from tCfgPosicao where IdSequencia = t1.IdSequencia),0),   
Intervalo_CSD_Atual    = isnull((select Intervalo_CSD from tCfgPosicao where IdSequencia = t1.IdSequencia),0), 
Intervalo_SMS_Atual    = isnull((select Intervalo_SMS from tCfgPosicao where IdSequencia = t1.IdSequencia),0), 
Intervalo_IP_Atual     = isnull((select Intervalo_IP  from tCfgPosicao where IdSequencia = t1.IdSequencia),0), 
Intervalo_DPlus_Atual  = isnull((select Intervalo_DPlus from tCfgPosicao where IdSequencia = t1.IdSequencia),0), 
Intervalo_Dif_DPlus_Atual = isnull((select Intervalo_Dif_DPlus  from tCfgPosicao where IdSequencia = t1.IdSequencia),0), 
Periodo_Dif_Anterior   = isnull((select top 1 Periodo_Dif 
                          from tCfgPosicao P inner join tTeleComando T  on P.IdSequencia = T.IdSequencia 
                          where T.IdSequencia < t1.IdSequencia and t.StatusEnvio = 0 and P.IdTerminal = t1.IdTerminal 
                          order by P.IdSequencia desc),0), 
Intervalo_CSD_Anterior = isnull((select top 1 Intervalo_CSD 
                          from tCfgPosicao P inner join tTelecomando T on P.IdSequencia = T.IdSequencia 
                          where T.IdSequencia < t1.IdSequencia and t.StatusEnvio = 0 and P.IdTerminal = t1.IdTerminal 
                          order by P.IdSequencia desc),0), 
Intervalo_SMS_Anterior = isnull((select top 1 Intervalo_SMS 
                          from tCfgPosicao P inner join tTelecomando T on P.IdSequencia = T.IdSequencia 
                          where T.IdSequencia < t1.IdSequencia and t.StatusEnvio = 0 and P.IdTerminal = t1.IdTerminal 
                          order by P.IdSequencia desc),0), 
Intervalo_IP_Anterior  = isnull((select top 1 Intervalo_IP 
                          from tCfgPosicao P inner join tTelecomando T on P.IdSequencia = T.IdSequencia 
                          where T.IdSequencia < t1.IdSequencia and t.StatusEnvio = 0 and P.IdTerminal = t1.IdTerminal 
                          order by P.IdSequencia desc),0),
Intervalo_DPlus_Anterior = isnull((select top 1 Intervalo_DPlus 
                         from tCfgPosicao P inner join tTeleComando T on P.IdSequencia = T.IdSequencia 
                         where T.IdSequencia < t1.IdSequencia and t.StatusEnvio = 0 and P.IdTerminal = t1.IdTerminal 
                         order by P.IdSequencia desc),0),
Intervalo_Dif_DPlus_Anterior  = isnull((select top 1 Intervalo_Dif_DPlus 
                         from tCfgPosicao P inner join tTeleComando T on P.IdSequencia = T.IdSequencia 
                         where T.IdSequencia < t1.IdSequencia and t.StatusEnvio = 0 and P.IdTerminal = t1.IdTerminal 
                         order by P.IdSequencia desc),0) 
from tTeleComando t1 with (NOLOCK) 
left join tCfgGRisco GR on t1.IdSequencia = GR.IdSequencia 
left join tLogOperacao ac on (ac.IdSequencia = t1.IdSequencia and ac.Operacao = 1) 
left join tCfgTrocaOperadoraCelular ttroca with (NOLOCK) on t1.IdSequencia = ttroca.IdSequencia 
left join tOpRemota O on (t1.IdSequencia = O.IdSequencia) 
left join tUsuario USU1 on (ac.IdUsuario = USU1.IdUsuario), 
tMensagem tm, tVeiculo t2 
inner join tUsuarioVeiculo as tu on t2.IdTerminal = tu.IdTerminal and tu.Idusuario = :IdUsuario, 
tTransp t3 
where {{Transp:t3.Transportadora = :Transp AND }}{{Veic:t2.Veiculo = :Veic AND }}
t1.IDTerminal = t2.IDTerminal and 
t1.CodMsg = tm.CodMsg and 
t2.IDTransp = t3.IDTransp and 
t1.DataHoraEm BETWEEN :DataInicial AND :DataFinal 
ORDER BY t3.Transportadora,t2.Veiculo,t1.DataHoraEm 