--@ expect rows
--@ param IdUsuario int 1
--@ param DataInicial datetime period-start
--@ param DataFinal datetime period-end
--@ param Veic str query:SELECT v.Veiculo FROM tAutorizacao a JOIN tVeiculo v ON v.IdTerminal = a.IDTerminal WHERE v.IDTransp IN (SELECT IDTransp FROM tTransp) LIMIT 1
--@ param Transp str query:SELECT t.Transportadora FROM tVeiculo v JOIN tTransp t ON t.IDTransp = v.IDTransp WHERE v.Veiculo = (SELECT v.Veiculo FROM tAutorizacao a JOIN tVeiculo v ON v.IdTerminal = a.IDTerminal WHERE v.IDTransp IN (SELECT IDTransp FROM tTransp) LIMIT 1)




select distinct
       TR.Transportadora,
       V.Veiculo,
       Cmd = tmsg.descricao,
       Autorizacao = dbo.GetAutorizacao(AUT.CausaAutorizacao),
       AUT.DataHoraEm, AUT.DataHoraRec,
       TipoOrigem = 1,
       dhLeitura = isnull(AUT.DataHoraPend,AUT.DataHoraTrat),
       OpLeitura = '',
       dhTratamento = AUT.DataHoraTrat,
       OpTratamento = '',
       CodTratamento = case isnull(AUT.Status,'0')
                            when '3' then '20'
                            when '2' then '0'
                            else '0'
                       end,
       AUT.Motivo,
       CASE WHEN CHARINDEX('||', t1.ComplementoEvt) > 0 THEN LEFT(t1.ComplementoEvt, CHARINDEX('||', t1.ComplementoEvt)-1) ELSE CAST(AUT.StatusVeic AS VARCHAR) END AS EstadoVeic,
       AUT.Localizacao,
       AC.DataHoraAbertura,
       AC.DataHoraFechamento,
       LoginAbertura = USU1.Login,
       LoginFechamento = USU2.Login
from tAutorizacao           AUT with (NOLOCK)
     LEFT JOIN tTeleEvento      t1   on (t1.IDSequencia = AUT.IdSequencia)
     left join tAcomp        AC   on AUT.IdSequencia = AC.IdSequencia
     left join tTeleComando TCMD with (NOLOCK) on AUT.IdTeleCmd = TCMD.IdSequencia
     left join tMensagem     TMSG on TCMD.codmsg = TMSG.codmsg
     left join tUsuario      USU1 on AC.IdUsuAbertura = USU1.IdUsuario
     left join tUsuario      USU2 on AC.IdUsuFechamento = USU2.IdUsuario,
     tVeiculo V
     inner join tUsuarioVeiculo TU on V.IdTerminal = tu.IdTerminal and tu.Idusuario = :IdUsuario,
     tTransp TR
where {{Transp:TR.Transportadora = :Transp and }}{{Veic:V.Veiculo = :Veic and }}
      AUT.IDTerminal  = V.IDTerminal and
      V.IDTransp    = TR.IDTransp and
      AUT.DataHoraEm BETWEEN :DataInicial AND :DataFinal
ORDER BY TR.Transportadora, V.Veiculo, AUT.DataHoraEm

 
 
 