-- A few clients of the demo company: a private company with two tax identities and contacts, the
-- walk-in customers' identity CF on a client of its own, a government body, and an individual with
-- personal data and a special date (code 8: the month's clients take 4 to 7).

INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, NOMBRE_CORTO_CLIENTE, TELEFONO_CLIENTE,
                        FAX_CLIENTE, DIRECCION_CLIENTE, EMAIL_CLIENTE, WEBSITE_CLIENTE, FECHA_INICIO_RELACION,
                        LIMITE_CREDITO_CLIENTE, SALDO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE,
                        TIPO_CLIENTE, DESCUENTO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO,
                        CODIGO_CONDICION, PAGA_EN_CHEQUES, ESTADO_CLIENTE, ULTIMO_MANTENIMIENTO)
VALUES ('01', 1, 'Distribuidora La Esperanza, S.A.', 'La Esperanza', '2334-5566', '2334-5567',
        '5a. avenida 10-20 zona 1, Guatemala', 'compras@laesperanza.com.gt', 'www.laesperanza.com.gt',
        DATE '2020-03-01', 25000.00, 0, 'N', 'S', 'L', 'E', 2.500, 'MAY', 'GTQ', NULL, 'C30', 'S', 'A',
        LOCALTIMESTAMP),
       ('01', 2, 'Consumidor Final', 'C/F', NULL, NULL, 'Ciudad', NULL, NULL,
        DATE '2020-01-01', 0.00, 0, 'N', 'S', 'L', 'I', 0.000, 'GEN', 'GTQ', NULL, 'CONT', 'N', 'A',
        LOCALTIMESTAMP),
       ('01', 3, 'Municipalidad de Antigua Guatemala', 'Muni Antigua', '7832-1122', NULL,
        '4a. calle poniente 1, Antigua Guatemala', NULL, NULL,
        DATE '2021-01-11', 50000.00, 0, 'S', 'S', 'L', 'G', 0.000, 'GOB', 'GTQ', NULL, 'C30', 'S', 'A',
        LOCALTIMESTAMP),
       ('01', 8, 'María José López Castillo', 'María López', '5512-3344', NULL,
        '12 calle 4-56 zona 10, Guatemala', 'mjlopez@correo.com', NULL,
        DATE '2022-07-15', 0.00, 0, 'N', 'S', 'L', 'I', 0.000, 'GEN', 'GTQ', NULL, 'CONT', 'N', 'A',
        LOCALTIMESTAMP)
ON CONFLICT (CODIGO_EMPRESA, CODIGO_CLIENTE) DO NOTHING;

INSERT INTO GN_CLIENTE_NIT (CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA)
VALUES ('01', 1, '1234567-8', NULL, NULL),
       ('01', 1, '7654321-0', 'La Esperanza Sucursal Norte', 'Calzada Roosevelt 22-43 zona 11'),
       ('01', 2, 'CF', NULL, NULL),
       ('01', 8, '4455667-1', 'María José López Castillo', NULL),
       ('01', 3, '331144-2', 'Municipalidad de la Antigua Guatemala', NULL)
ON CONFLICT (CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE) DO NOTHING;

INSERT INTO GN_CLIENTE_DIA_PAGO (CODIGO_EMPRESA, CODIGO_CLIENTE, DIA_DE_PAGO, HORA_INICIO, HORA_FINAL)
VALUES ('01', 1, 5, '08:00', '12:00'),
       ('01', 3, 2, NULL, NULL)
ON CONFLICT DO NOTHING;

INSERT INTO GN_CLIENTE_VENDEDOR (CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_VENDEDOR)
VALUES ('01', 1, 'V01')
ON CONFLICT DO NOTHING;

INSERT INTO GN_CLIENTE_EMPRESA (CODIGO_EMPRESA, CODIGO_CLIENTE, SEC_CONTACTO, NOMBRE_CONTACTO, TELEFONO_CONTACTO,
                                FAX_CONTACTO, EMAIL_CONTACTO, PUESTO_CONTACTO)
VALUES ('01', 1, 1, 'Jorge Méndez', '2334-5568', NULL, 'jmendez@laesperanza.com.gt', 'Jefe de compras'),
       ('01', 1, 2, 'Ana Lucía Pérez', '2334-5569', NULL, NULL, 'Contabilidad'),
       ('01', 3, 1, 'Carlos Ajú', '7832-1123', NULL, 'proveeduria@muniantigua.gob.gt', 'Proveeduría')
ON CONFLICT DO NOTHING;

INSERT INTO GN_CLIENTE_PERSONA (CODIGO_EMPRESA, CODIGO_CLIENTE, GENERO_PERSONA, ESTADO_CIVIL, FECHA_NACIMIENTO,
                                FECHA_ANIVERSARIO, NOMBRE_ESPOSO)
VALUES ('01', 8, 'F', 'C', DATE '1985-04-23', DATE '2010-11-06', 'Luis Fernando Castillo')
ON CONFLICT DO NOTHING;

INSERT INTO GN_CLIENTE_FECHA (CODIGO_EMPRESA, CODIGO_CLIENTE, FECHA_ESPECIAL, TIPO_EVENTO, MOTIVO_ESPECIAL)
VALUES ('01', 8, DATE '2015-02-14', 'H', 'Cumpleaños de Sofía')
ON CONFLICT DO NOTHING;

INSERT INTO GN_CLIENTE_OBS (CODIGO_EMPRESA, CODIGO_CLIENTE, OBSERVACION_CLIENTE)
VALUES ('01', 1, '<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0//EN" "http://www.w3.org/TR/REC-html40/strict.dtd">'
                 '<html><head><meta name="qrichtext" content="1" /></head><body>'
                 '<p>Entregar en bodega de <b>lunes a viernes</b>; pedir factura a nombre del N.I.T. principal.</p>'
                 '</body></html>')
ON CONFLICT DO NOTHING;
