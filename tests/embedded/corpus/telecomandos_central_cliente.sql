--@ expect rows
--@ param IPCentralDestino str 10.20.0.5
select Nome from tCentral where IP = :IPCentralDestino 