--@ expect rows
--@ param IdUsuario int 1
--@ param DataInicial datetime period-start
--@ param DataFinal datetime period-end
--@ param Veic str query:SELECT v.Veiculo FROM tExcecao e JOIN tVeiculo v ON v.IdTerminal = e.IdTerminal WHERE e.Excecao = 2 AND e.CodMsg IN (148, 149) AND v.IDTransp IN (SELECT IDTransp FROM tTransp) LIMIT 1
--@ param Transp str query:SELECT t.Transportadora FROM tVeiculo v JOIN tTransp t ON t.IDTransp = v.IDTransp WHERE v.Veiculo = (SELECT v.Veiculo FROM tExcecao e JOIN tVeiculo v ON v.IdTerminal = e.IdTerminal WHERE e.Excecao = 2 AND e.CodMsg IN (148, 149) AND v.IDTransp IN (SELECT IDTransp FROM tTransp) LIMIT 1)
select distinct
       t4.Transportadora,
       t2.Veiculo,
       t2.DataHoraEm,
       dhLeitura = isnull(t1.DataHoraPend, t1.DataHoraTrat),
       t2.DataHoraRec,
       t1.DataHoraPend,
       OpLeitura = '',
       dhTratamento = t1.DataHoraTrat,
       OpTratamento = '',
       CodTratamento = case isnull(t1.Status, '0')
                            when '3' then '20'
                            when '2' then '0'
                            else '0'
                       end,
       CASE WHEN CHARINDEX('||', t2.ComplementoEvt) > 0 THEN LEFT(t2.ComplementoEvt, CHARINDEX('||', t2.ComplementoEvt)-1) ELSE CAST(t2.StatusVeic AS VARCHAR) END AS EstadoVeic,
       Causa = case t2.CodMsg
                    when 148 then 'Exceção: ' + dbo.GetOcorrencia(T1.Ocorrencia, T1.IdTerminal)
                    when 149 then dbo.GetEvtLogistico(T1.Evento, T1.ComplementoEvt, T1.DescComplEvt)
               end,
       TipoOrigem = 1,
       t1.Ocorrencia,
       t2.Localizacao,
       t1.Motivo,
       t1.Excecao,
       t1.Evento,
       t1.Complementoevt, T1.DescComplEvt,
       t2.CodMsg,
       AC.DataHoraAbertura,
       AC.DataHoraFechamento,
       AC.IdUsuAbertura,
       AC.IdUsuFechamento,
       LoginLeitura = USU1.Login,
       LoginTratamento = USU2.Login
from tExcecao t1 with (NOLOCK)
     left join tAcomp as AC on t1.IDSequencia = AC.IDSequencia
     left join tUsuario as USU1 on AC.IdUsuAbertura = USU1.IdUsuario
     left join tUsuario as USU2 on AC.IdUsuFechamento = USU2.IdUsuario
     left join tTeleEvento t2 with (NOLOCK) on t1.IDSequencia = t2.IDSequencia
     left join tVeiculo t3 on t2.IDTerminal = t3.IDTerminal
     inner join tUsuarioVeiculo as tu on t3.IdTerminal = tu.IdTerminal and tu.Idusuario = :IdUsuario
     left join tTransp t4 on t3.IDTransp = t4.IDTransp

     left join tEvento t6 on t1.Evento = t6.Evento
where {{Transp:t4.Transportadora = :Transp AND }}{{Veic:t3.Veiculo = :Veic AND }}
 t1.Excecao=2 AND t2.CodMsg <> 131 AND {{Selecao=|(t1.Evento in (2,3,6,7,8,9,2007,1003,514,515,516,517,518,519,520) OR t1.Ocorrencia in (1,2,3,4,5,6,7,8,9,10,11,12)) AND |(t1.Evento in (2,3,6,7,8,9,2007,1003,514,515,516,517,518,519,520)) AND |t1.Ocorrencia in (1,2,3,4,5,6,7,8,9,10,11,12) AND }}
      t2.DataHoraEm BETWEEN :DataInicial AND :DataFinal
ORDER BY t4.Transportadora, t2.Veiculo, t2.DataHoraEm











 