-- Parameters of the demo company: quetzales as the base currency, system product codes, price by
-- the client's level, automatic dispatch and returns at current cost with the invoice required.
-- Count differences post through the adjustment movement types and the counter seller is the
-- suggested one. The demo data holds no comparison currency, tax, receipt type, unit, client or
-- sales movement type yet, so the parameters that name one stay Null until chosen in the editor.
INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR)
VALUES ('01', 'GTQ', NULL);

INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST,
                          TMOV_SAL_TRASLADO, TMOV_ENT_TRASLADO, TMOV_SAL_TOMA_FISICA, TMOV_ENT_TOMA_FISICA,
                          TMOV_INGRESO, TMOV_INGRESO_BONO, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM,
                          PERMITE_COSTO_CERO, EXISTENCIA_TF, SUGIERE_COMPRA_DIARIO, MES_TRABAJO, ANIO_TRABAJO,
                          HOLGURA_TRABAJO)
VALUES ('01', 'S', 'N', NULL,
        NULL, NULL, 'SAJ', 'EAJ',
        NULL, NULL, 'N', 'S',
        'N', 'I', 'N', NULL, NULL,
        NULL);

INSERT INTO TMP_PARAMETRO (CODIGO_EMPRESA, SAL_VTA, VENDEDOR_REGISTRO, CLIENTE_REGISTRO)
VALUES ('01', NULL, 'V01', NULL);

INSERT INTO FA_PARAMETRO (CODIGO_EMPRESA, IMPUESTO_IVA, DESPACHO_AUTOMATICO, MES_TRABAJO, ANIO_TRABAJO,
                          HOLGURA_TRABAJO, INFORMACION_CONTABLE, TMOV_SAL_FACT, TMOV_ENT_ANUL_FACT, TMOV_ENT_DEVOL,
                          COSTO_A_DEVOLVER, FACTURA_EN_DEVOLUCION, PORCENTAJE_DEVOLUCION, PORCENTAJE_OPCIONAL,
                          TIPO_INGRESO_DEVOL, PROV_INGRESO_DEVOL, DATOS_TC_OPCIONAL)
VALUES ('01', NULL, 'A', NULL, NULL,
        NULL, 'N', NULL, NULL, NULL,
        'A', 'R', 100.000, 'N',
        NULL, NULL, 'N');
