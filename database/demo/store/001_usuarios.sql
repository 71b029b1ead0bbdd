-- The administrator works at the till with every right and no authorisation code.
INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, PERMITE_CUA,
                        CODIGO_DESCUENTO, CODIGO_ANULACION)
VALUES ('administrador', 'Administrador', 'del sistema', 1, 1, 1, NULL, NULL);
