--@ expect rows
--@ param CNome str Clientes
SELECT t1.Nome, t2.Nome As NClasse, t1.RuaAv, t1.Bairro, t1.Numero, t1.Complemento, t1.CEP, t1.Cidade, t1.UF, t1.Fone, t1.Latitude, t1.Longitude, t1.Observacao from tRefer t1 left join tClasses t2 on t1.IdClasse = t2.IdClasse {{CNome:WHERE t2.Nome = :CNome  }}ORDER BY t2.Nome, t1.Nome