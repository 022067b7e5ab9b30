--@ expect rows

select
 Sequencial = 0, 
 Seq = case 
       when descricao = 'Evento' then '0'
       when codmsg = 149 then '1'
--     when descricao = 'Bloqueio' then '2'
--     when codmsg = 148 then '3'
--     when descricao = 'Solicitação de Autorização' then '4'
--     when codmsg = 147 then '5'
--     else '1'
       end,
 CodMsg, Evento = 0,
 Nome = case codmsg
          when 149 then '+Teleeventos'
--          when 148 then '+Bloqueios'
--          when 147 then '+Solicitações de Autorização'
--          else '      ' + Descricao
        end,
 TipoMsg = sentido, NaoTrata = 0
 from tmensagem
 where sentido = 'TE' and tipomsg = 1 and Tratavel = 'S' and codmsg = 149

union all
select Sequencial = 1, Seq = '1', CodMsg = 149, Evento, Nome = '      ' + Descricao, TipoMsg = 'TE', NaoTrata = 0
 from tEvento
 where Tratavel = 'S'

union all                         -- Evento logistico gerado por um teleevento personalizado de Sistema
select Sequencial = 1, Seq = '1', CodMsg = 149, Evento = IdEvento+2000,
 Nome = '      ' +
       case when IdEvento in (21, 22, 23, 24, 25) then 'Teleevento: '+ Descricao
	    when IdEvento in (6, 7, 8, 9, 10)     then 'Alerta: '    + Descricao
   	    when IdEvento in (26, 27, 28, 29, 30) then 'Alarme: '    + Descricao
	    when IdEvento in (16, 17, 18, 19, 20) then 'Teleevento: '+ Descricao
	    when IdEvento in (1, 2, 3, 4, 5)      then 'Alerta: '    + Descricao
	    when IdEvento in (31, 32, 33, 34, 35) then 'Alarme: '    + Descricao
	    else Descricao
       end,
 TipoMsg = 'TE', NaoTrata = 0
 from tEventoPersonalizado
 where Sistema = 1
   and Tratavel = 'S'

union all                         -- Evento logistico gerado por um teleevento personalizado de Usuario
select Sequencial = 1, Seq = '1', CodMsg = 149, Evento = IdEvento+1000, Nome = '      ' + Descricao, TipoMsg = 'TE', NaoTrata = 0
 from tEventoPersonalizado
 where Sistema = 0
   and Tratavel = 'S'

union all
select Sequencial = 1, Seq = '3', CodMsg = 148, Evento = IdOcorrencia, Nome = '      ' + Descricao, TipoMsg = 'TE', NaoTrata = 0
 from tOcorrencia
 where IdOcorrencia < 100
   and Tratavel = 'S'

/*
union all
select Seq = '5', CodMsg = 147, Evento = IdAutorizacao, Nome = '      ' + Descricao, TipoMsg = 'TE', NaoTrata = 0
 from tAutorizacaoTipos
 where Tratavel = 'S'
*/

 order by sequencial, nome