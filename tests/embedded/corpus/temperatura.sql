--@ expect rows
--@ param IdUsuario int 1
--@ param DataInicial datetime period-start
--@ param DataFinal datetime period-end
--@ param Veic str query:SELECT Veiculo FROM tTeleEvento WHERE Evento = 237 LIMIT 1
--@ param Transp str query:SELECT t.Transportadora FROM tVeiculo v JOIN tTransp t ON t.IDTransp = v.IDTransp WHERE v.Veiculo = (SELECT Veiculo FROM tTeleEvento WHERE Evento = 237 LIMIT 1)
select distinct
       t3.Transportadora,
       t1.Veiculo, nserie = t1.IdTerminal, t2.Rastreador, t1.idSequencia,
       t1.DataHoraEm,
       t1.DataHoraRec,
       IdEvento=t1.Evento,
       Complemento=t1.ComplementoEvt, T1.DescComplEvt,
       t1.Latitude,
       t1.Longitude,
       t1.Validade,
       t1.Localizacao,
       t1.Velocidade,
       Direcao=t1.Rumo,
       t1.Ignicao,
       CASE WHEN CHARINDEX('||', t1.ComplementoEvt) > 0 THEN LEFT(t1.ComplementoEvt, CHARINDEX('||', t1.ComplementoEvt)-1) ELSE CAST(t1.StatusVeic AS VARCHAR) END AS EstadoVeic,
       t7.Ocorrencia,
       t5.CodMsg,
       t7.Excecao,
       descricao = case T7.Excecao
                        when 1 then ''
                        when 2 then 'Alerta: '
                        when 3 then 'Alarme: '
                        when 4 then 'Bloqueio: ' else ''
                   end
                   +
                   case t1.CodMsg

                        when 149 then dbo.GetEvtLogistico(T1.Evento, T1.ComplementoEvt, T1.DescComplEvt)

                   end, t1.Temperatura, t1.StatusTemper, t1.Umidade
from tTeleEvento t1 with (NOLOCK)
     left join tExcecao t7 with (NOLOCK)         on t1.IDSequencia = t7.IDSequencia
     left join tVeiculo t2         on t2.IDTerminal = t1.IDTerminal
     inner join tUsuarioVeiculo tu on t2.IdTerminal = tu.IdTerminal and tu.Idusuario = :IdUsuario
     left join tTransp t3          on t2.IDTransp = t3.IDTransp

     left join tMensagem t5        on t1.CodMsg = t5.CodMsg
     left join tEvento  t6         on t1.Evento = t6.Evento
where {{Transp:t3.Transportadora = :Transp AND }}{{Veic:t2.Veiculo = :Veic AND }}
t1.CodMsg=149 And t1.evento in (53, 236, 237) And t1.DataHoraEm BETWEEN :DataInicial AND :DataFinal
order by t3.Transportadora, t1.IdTerminal, t1.DataHoraEm

 
 
 
 
 
 
 
 
 
 
 
 
 