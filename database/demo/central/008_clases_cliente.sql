-- Client classes and the new-client defaults of the demo company.

INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE, DESCRIPCION_CORTA_CLASE, ESTADO_CLASE,
                              ACEPTA_SOBREGIRO, ACEPTA_MOROSIDAD, ACEPTA_CHEQUE_RECHAZADO)
VALUES ('01', 'GEN', 'Clientes en general', 'General', 'A', 'N', 'N', 'N'),
       ('01', 'MAY', 'Mayoristas', 'Mayoristas', 'A', 'S', 'N', 'N'),
       ('01', 'PRE', 'Clientes preferenciales', 'Preferencial', 'A', 'S', 'S', 'N'),
       ('01', 'GOB', 'Entidades de gobierno', 'Gobierno', 'A', 'S', 'S', 'S'),
       ('01', 'ANT', 'Clasificación anterior (ya no se usa)', NULL, 'I', 'N', 'N', 'N')
ON CONFLICT (CODIGO_EMPRESA, CODIGO_CLASE) DO NOTHING;

-- New clients start as local individuals of the general class, cash payment in quetzales.
INSERT INTO GN_CLIENTE_OMISION (CODIGO_EMPRESA, LIMITE_CREDITO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, PAGA_EN_CHEQUES,
                                UBICACION_CLIENTE, DESCUENTO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO,
                                CODIGO_CONDICION, TIPO_CLIENTE, GENERO_PERSONA, ESTADO_CIVIL)
VALUES ('01', 0, 'N', 'S', 'N', 'L', 0, 'GEN', 'GTQ', NULL, 'CONT', 'I', NULL, NULL)
ON CONFLICT (CODIGO_EMPRESA) DO NOTHING;
