--@ expect rows
SELECT tClasses.IdClasse, tClasses.Nome, tClasses.NomeArqBmp, tClasses.Visivel FROM tClasses