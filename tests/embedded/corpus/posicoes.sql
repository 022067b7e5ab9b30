--@ expect rows
--@ param IdUsuario int 1
--@ param DataInicial datetime period-start
--@ param DataFinal datetime period-end
--@ param Veic str query:SELECT Veiculo FROM tVeiculo WHERE IDTransp IN (SELECT IDTransp FROM tTransp) ORDER BY IdTerminal LIMIT 1
--@ param Transp str query:SELECT t.Transportadora FROM tVeiculo v JOIN tTransp t ON t.IDTransp = v.IDTransp WHERE v.Veiculo = (SELECT Veiculo FROM tVeiculo WHERE IDTransp IN (SELECT IDTransp FROM tTransp) ORDER BY IdTerminal LIMIT 1)
select distinct
       t3.Transportadora,
       t2.Veiculo,
       t1.DataHoraEm,
       t1.DataHoraRec,
       t1.Latitude,
       t1.Longitude,
       Validade = t1.Validade,
       t1.Localizacao,
       t1.Velocidade,
       Direcao=t1.Rumo,
       case t1.Ignicao
            when 0 then 'D'
            when 1 then 'L'
            else ' '
       end as Ignicao,
       CASE WHEN CHARINDEX('||', t1.ComplementoEvt) > 0 THEN LEFT(t1.ComplementoEvt, CHARINDEX('||', t1.ComplementoEvt)-1) ELSE CAST(t1.StatusVeic AS VARCHAR) END AS EstadoVeiculo,
       EvtOrigem = t1.CodMsg,
       t1.Intervalo,
       t1.IntervaloDif,
       t1.TecnologiaEvento,
       t1.TecnologiaIntervalo,
       t1.Intervalo_OP,
       t1.Operadora,
       t1.Intervalo_IP_SMS,
       t1.ComplementoEvt, T1.DescComplEvt,
--       Complemento = cast('' as varchar(1)),
       t6.Evento,
       t7.Ocorrencia,
       descricao = case T7.Excecao
                        when 1 then ''
                        when 2 then 'Alerta: '
                        when 3 then 'Alarme: '
                        when 4 then 'Bloqueio: ' else ''
                   end
                   +
                   case t1.CodMsg
                        when 148 then dbo.GetOcorrencia(T7.Ocorrencia, T7.IdTerminal)
                        when 149 then dbo.GetEvtLogistico(T1.Evento, T1.ComplementoEvt, T1.DescComplEvt)
                        else t5.Descricao
                   end,
       t7.Excecao, t1.Temperatura, t1.Umidade, t2.rastreador
from tTeleEvento t1 with (NOLOCK)
     left join tExcecao t7 with (NOLOCK)            on t1.IDSequencia = t7.IDSequencia
     left join tVeiculo t2 on t2.IDTerminal = t1.IDTerminal
     inner join tUsuarioVeiculo tu on t2.IdTerminal = tu.IdTerminal and tu.Idusuario = :IdUsuario
     left join tTransp t3          on t2.IDTransp = t3.IDTransp

     left join tMensagem t5        on t1.CodMsg = t5.CodMsg
     left join tEvento  t6         on t1.Evento = t6.Evento
where {{Transp:t3.Transportadora = :Transp AND }}{{Veic:t2.Veiculo = :Veic AND }}{{SemSinalVida:t1.codmsg <> 159 And }}
      t1.DataHoraEm BETWEEN :DataInicial AND :DataFinal
order by t3.Transportadora, t2.Veiculo, t1.DataHoraEm

 
 
 
 
 
 
 
 
 
 
 
 
 
 