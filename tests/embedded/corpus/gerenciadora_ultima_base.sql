--@ expect rows
--@ param IdTerminal int query:SELECT IDTerminal FROM tTeleEvento WHERE Evento = 68 LIMIT 1
select top 1 substring(ComplementoEvt, 9, 8) as IdBase from      tTeleEvento where      Evento      = 68 and      IdTerminal  = :IdTerminal order by IdSequencia desc 