-- The tax percentage is a number: NaN would pass its range check, since NaN sorts above every
-- number.
ALTER TABLE PV_PARAMETRO
    ADD CONSTRAINT PV_PARAMETRO_PORCENTAJE_IMPUESTO_NUMERO CHECK (PORCENTAJE_IMPUESTO <> 'NaN');
