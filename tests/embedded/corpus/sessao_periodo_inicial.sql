--@ expect rows
SELECT Min(DataHoraEm) AS DataInicial,Max(DataHoraEm) AS DataFinal FROM tTeleEvento