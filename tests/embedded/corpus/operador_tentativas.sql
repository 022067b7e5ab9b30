--@ expect rows
Select Valor From tContador Where NomeCont = 'TentativaLogin' 