#pragma once
// The stock-document form: the documents of two keys chosen on the left (a warehouse and a
// movement type, say) filtered by their pending and authorised states, the header of the shown
// document, the entry of one line and the grid of its lines. Every "Aceptar" stores the header
// and the lines marked since, in one transaction, the first one taking the document's number;
// after that the form goes on with the same document in modify mode. A pending document may be
// changed or deleted; authorising it hands it to the database, which posts it once.
//
// A document form supplies what is its own: its tables and procedures, its list columns, its two
// keys, the columns of its grid and how a line is read and written.
#include "frame/forms/FormaCatalogo.h"

#include <QStringList>

#include <memory>
#include <vector>

class QCheckBox;
class QDateEdit;
class QGridLayout;

class DocumentoInventario : public FormaCatalogo {
    Q_OBJECT
public:
    // The names a document takes in its tables, controls and messages.
    struct Definicion {
        QString tabla_detalle;       // IN_MOVIMIENTO_DET
        QString numero;              // NUMERO_MOVIMIENTO: column and the label showing it
        QString fecha;               // FECHA_MOVIMIENTO
        QString estado;              // ESTADO_MOVIMIENTO
        QString llave1, llave2;      // the key columns chosen on the left (CODIGO_BODEGA, ...)
        QString combo1, combo2;      // their combo boxes (BODEGA, TIPO); no combo1: the first key is
                                     // the form's own (the branch), given by Codigo_Llave1; no combo2:
                                     // the document has the first key alone
        QString etiqueta1, etiqueta2;
        QString config1, config2;    // their settings ("Bodega", "Tipo")
        QString documento;           // the document in messages ("movimiento")
        QString articulo = QStringLiteral("el");  // its article in messages ("la" toma)
        QString marco_detalle;       // the caption of the lines' frame
        QString etiqueta_producto;   // the caption of the product box
        // The states the document shows ("P: Pendiente", ...) and the boxes that filter the list
        // by them (the first is Pendiente, the second Autorizado: the state an authorisation
        // gives); none: pending and authorised.
        QStringList estados;
        struct Filtro {
            QString nombre, titulo, ayuda, letra, clave, omision;
        };
        std::vector<Filtro> filtros;
        // The notice when a document not pending is read in a mode that would change it ("": the
        // document's own).
        QString aviso_consulta;
        // The document as the refusals at a command and the notices name it, after "El" and "este"
        // ("": documento).
        QString nombre_aviso;
    };

    DocumentoInventario(const QString& nombre, const QString& titulo, Definicion definicion, QWidget* parent = nullptr);
    ~DocumentoInventario() override;

    // The stock-document method set.
    void ActualizaLista();
    void Autoriza_mov();
    bool CORR_Doc();
    bool Elimina_DET();
    void Set_mantenimiento();
    void Define_Sel() override;
    QString Cond_seleccion() override;
    void Habilitar() override;
    void Limpiar() override;
    // The selectors of the main window stay locked while the form is open: nothing to follow.
    void Refresh_data() override {}
    void Registros_ItemClick(ItemLista* item) override;
    void Opciones_ButtonClick(const QString& clave) override;
    void Botones_ButtonClick(const QString& clave) override;
    void Form_KeyDown(int& tecla, int shift) override;

    // Lines.
    void Define_Grid();
    void LeerDatos();
    void Linea_Grid(bool reemplaza);
    virtual void Limpiar_Det();
    bool Graba_DET();
    bool Del_DET();

    // State the line entry shares with the save (the line being entered or last entered).
    QString Producto_Actual, Ubicacion_Actual, UM_Actual;
    bool Limpia_Cantidad = false;
    bool Info_Contable = false;
    int Desfase_Contable = 0;

protected:
    // Sub-items of the list (the item's text is 0) that showing a document reads.
    enum class Dato_Lista { Fecha, Contable, Observacion, Estado, Fecha_Creacion, Usuario_Creacion, Fecha_Autorizo,
                            Usuario_Autorizo };
    virtual int Subitem(Dato_Lista dato) const;
    // The login that created the document of the list's row item, read from its header ("" when
    // not found).
    QString Creador_Documento(const ItemLista* item) const;
    // Whether the login may change, delete or annul the pending document of row item: an
    // authoriser every document of his company, an operator only those he created.
    bool Admite_Cambio(const ItemLista* item) const;
    // At the command that would change the selected pending document (que: "modificar"): false
    // after the refusal, when another user created it and the login may not change it.
    bool Valida_Creador(const QString& que);
    // Showing row item in delete or modify mode: another user's document the login may not change
    // is shown in query mode, after the notice.
    void Consulta_Si_Ajeno(const ItemLista* item);

    // What each document supplies.
    // "Select code, description" of the items of the first and second key.
    virtual QString Consulta_Llave1() const = 0;
    virtual QString Consulta_Llave2() const = 0;
    // The one-row query that takes the next number inside the save.
    virtual QString Consulta_Correlativo() const = 0;
    // The preview of the next number (one value, or no row).
    virtual QString Consulta_Siguiente() const = 0;
    // The header's parameters of its abc_ procedure, after the mode.
    QString Parametros_ABC() override = 0;
    // The statement that authorises the shown document.
    virtual QString Sentencia_Autoriza() const = 0;
    virtual void Imprime_Documento(const QString& destino) = 0;
    // The grid's columns (Define_Columna_Grid); the last one is the hidden GRABA mark.
    virtual void Define_Columnas_Grid() = 0;
    // The shown document's lines, each row appended to the grid unmarked.
    virtual void Lee_Lineas() = 0;
    // The question before the shown document is authorised.
    virtual QString Pregunta_Autoriza(const QString& numero) const;
    // Writes line fila; false when the database refused it.
    virtual bool Graba_Linea(int fila) = 0;
    // Writes the changed rows (in grid order); by default one by one. On a refusal, rechazada is the
    // row refused when it is known.
    virtual bool Graba_Filas(const QList<int>& filas, int& rechazada);
    // Deletes stored line fila at once.
    virtual bool Borra_Linea(int fila) = 0;
    // The line entered merges into the row that has its keys, or a new row: the keys' cells of a
    // row, and filling a new row from the entry fields.
    virtual bool Es_Linea_Actual(int fila) const = 0;
    virtual void Llena_Linea_Nueva(int fila) = 0;
    // The grid column of the quantity that a typed line adds to or replaces.
    virtual int Columna_Cantidad() const = 0;
    // A change of the first key (the locations of a warehouse follow it).
    virtual void Llave1_Click() {}
    // The unit use of the product lookup for the document's direction ("INVE", "INVS", "INVC").
    virtual QString Uso_Producto() const = 0;
    // The save's statements, in one transaction: the number of a new document, the header and the
    // marked lines; false when one failed (the transaction is then undone).
    virtual bool Graba_Transaccion();
    // The header's own required fields, after the dates; false stops the save.
    virtual bool Valida_Encabezado() { return true; }
    // The typed line's fields once its product is found: by default the unit and the location,
    // which become the keys of the line; false stops the save.
    virtual bool Valida_Linea();
    // The grid's cells open to typing in add and modify mode: by default the quantity alone.
    virtual void Bloquea_Detalle();
    // The document's own controls follow the mode (edita: add or modify mode).
    virtual void Habilita_Propios(bool edita) { Q_UNUSED(edita); }
    // Whether a control takes the numeric keypad itself (the quantity and the grid always do).
    virtual bool Teclado_Propio(const QWidget* control) const { Q_UNUSED(control); return false; }
    // A button of the line toolbar CONPROD, pressed also with Alt and its digit (from 1).
    QAction* Agrega_CONPROD(const QString& clave, const QString& digito, const QString& ayuda, const QString& imagen);
    virtual void CONPROD_ButtonClick(const QString& clave) { Q_UNUSED(clave); }
    // The line toolbar's "Producto" (1): the product enquiry of the typed product or of the
    // active line, handled here for every document.
    void Agrega_Producto();
    // The line toolbar's "exportar" (3) and "importar" (4): the document's capture file, offered
    // only for a pending document in add or modify mode.
    void Agrega_Intercambio();
    // Exports the shown document (kind tipo, "el " + documento in messages) to its capture file or
    // imports one into it, saving first a document being added; an import reads the lines again.
    void Intercambia_Documento(const QString& clave, const QString& tipo, const QString& documento);
    // The three keys that name the document to its capture file, read after any save.
    virtual QStringList Llaves_Captura() const;
    // Whether the grid's columns follow the keys (a quantity titled by the type's direction).
    bool Grid_Sigue_Llaves = true;

    // Controls a document's own code reads and fills.
    QComboBox* Llave1 = nullptr;
    QComboBox* Llave2 = nullptr;
    QCheckBox* Pendiente = nullptr;
    QCheckBox* Autorizado = nullptr;
    std::vector<QCheckBox*> Filtros;
    QLabel* NUMERO = nullptr;
    QLabel* lblNUMERO = nullptr;
    QDateEdit* FECHA = nullptr;
    QDateEdit* FECHA_CONTABILIDAD = nullptr;
    QPlainTextEdit* OBSERVACION = nullptr;
    QComboBox* ESTADO = nullptr;
    QComboBox* UBICACION = nullptr;
    QLineEdit* PRODUCTO = nullptr;
    QLabel* desPRODUCTO = nullptr;
    QLineEdit* UM = nullptr;
    QLineEdit* CANTIDAD = nullptr;
    Grid* DETALLE = nullptr;
    QToolBar* CONPROD = nullptr;
    // Where a document adds header controls of its own (rows after the remark) and entry fields
    // of its own: row 0, before the location (row 1), and rows after the quantity (row 4), the
    // line's toolbar (row 5) moved below them.
    QGridLayout* Capa_Encabezado() const;
    QGridLayout* Capa_Linea() const;
    const Definicion& Def() const;
    virtual QString Codigo_Llave1() const;
    QString Codigo_Llave2() const;
    // A line's product, description and unit (the grid's first three columns) and its quantity
    // shown with the product's decimals.
    void Asigna_Producto_Linea(int fila, const QString& producto, const QString& descripcion, const QString& um,
                               const QString& cantidad, int decimales);
    // The quantity typed, without thousands separators.
    QString Cantidad_Tecleada() const;
    // Resolves the typed product as on leaving its box.
    void Resuelve_Producto();
    // The locations of a warehouse into UBICACION (or combo), the only one chosen; with activas the
    // active ones alone.
    void Llena_Ubicaciones(const QString& bodega, QComboBox* combo = nullptr, bool activas = false);
    // The remark as an SQL literal; the box shows the blanks that replaced apostrophes.
    QString Literal_Observacion();
    // One column of the lines grid (Define_Columna_Grid with the document grids' usual options).
    static void Define_Columna_Detalle(const QString& titulo, const char* ancho, const char* tipo, const char* largo,
                                       const char* decimales, bool oculta, bool bloqueada);
    // The settings section of the form (its caption as the frame gives it).
    QString Seccion() const;

    bool Graba() override { return true; }
    void Form_Unload() override;
    void Form_Resize() override;
    // Room beside the captions' column for the widest state box.
    int Ancho_Minimo_Lista() const override;
    // A caption and its state boxes from row y over the list's width: the boxes left to right after
    // the caption, each whole, on as many rows as they need.
    void Coloca_Filtros(QWidget* etiqueta, const std::vector<QCheckBox*>& casillas, int y, int ancho_etiqueta);
    int Ancho_Etiquetas() const;
    static int Ancho_Casilla(const QCheckBox* casilla);
    void Opcion_Extra(const QString& clave) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Llena_Llave(QComboBox* combo, const QString& consulta, const QString& guardada);
    void Abre_Lista_Producto();
    void Abre_Lista_UM();
    void Graba_Documento();
    void Habilita_Intercambio();
    void Pulsa_CONPROD(const QString& clave);
    struct Privado;
    std::unique_ptr<Privado> d;
};
