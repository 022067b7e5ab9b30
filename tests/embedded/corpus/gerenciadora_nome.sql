--@ expect rows
--@ param IdBase int 12
select descricao from tGRisco where IdBase = :IdBase