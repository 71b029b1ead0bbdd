#pragma once
// The catalogue maintenance form: the table's rows in a list, one row's detail in a frame, a
// toolbar of navigation and modes, and the save through the table's abc_ procedure. A catalogue
// supplies only what is its own (table, list columns, detail fields, checks); everything else
// (modes, keys, list, sort, search, placement, rights, the save's skeleton) lives here.
#include "frame/ui/Entradas.h"
#include "frame/ui/ModoForma.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class ListaRegistros;
class MenuBusqueda;
class QAction;
class QBoxLayout;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolBar;
class ItemLista;
class QVBoxLayout;

class Grid;

class FormaCatalogo : public QWidget, public ModoForma {
    Q_OBJECT
public:
    // nombre: the form's name (selSTD_COLOR); titulo: its title text ("Colores standard").
    FormaCatalogo(const QString& nombre, const QString& titulo, QWidget* parent = nullptr);
    ~FormaCatalogo() override;

    // Methods other forms and the main window call by name.
    void Consulta_Registro();
    virtual void Datos_seleccion() = 0;
    virtual void Define_Llaves();
    virtual void Define_Sel();
    virtual void Habilitar();
    virtual void Limpiar();
    Q_INVOKABLE virtual void Refresh_data();
    // The main window's list-share slider moved: the form lays itself out again.
    Q_INVOKABLE void Cambia_Proporcion();
    virtual QString Cond_seleccion();

    // Events, public so that the main window (MDI activation) and tests can raise them.
    virtual void Form_Activate();
    virtual void Form_Deactivate();
    virtual void Form_KeyDown(int& tecla, int shift);
    virtual void Opciones_ButtonClick(const QString& clave);
    virtual void Botones_ButtonClick(const QString& clave);
    void Registros_ColumnClick(int columna);
    void Registros_MouseDown(const QPoint& global);
    virtual void Registros_ItemClick(ItemLista* item);

    QToolBar* Opciones = nullptr;
    ListaRegistros* Registros = nullptr;
    QGroupBox* Mantenimiento = nullptr;
    QToolBar* Botones = nullptr;
    MenuBusqueda* mnuSearch = nullptr;

    QString Tabla_Forma;
    QString Condicion_Forma;
    QString Estado_Orden;
    QStringList Llaves_Lista;

protected:
    // A field of the detail, bound to a column of the table and of the list.
    enum class Tipo_Campo { Clave, Texto, Multilinea, Numero, Estado, Combo, Lectura };
    struct Campo {
        QString columna;              // the table's column; also the control's name and the parameter's
        Tipo_Campo tipo = Tipo_Campo::Texto;
        QWidget* control = nullptr;
        QLabel* etiqueta = nullptr;
        bool requerido = false;
        int columna_lista = 0;        // list column it is read from (from 1); 0 none
        bool numerico = false;        // a combo box of small numbers: its code travels as a number
    };

    QLineEdit* Agrega_Clave(const QString& columna, const QString& etiqueta, int largo);
    QLineEdit* Agrega_Texto(const QString& columna, const QString& etiqueta, int largo, bool requerido);
    QPlainTextEdit* Agrega_Multilinea(const QString& columna, const QString& etiqueta, int largo, bool requerido);
    QLineEdit* Agrega_Numero(const QString& columna, const QString& etiqueta, int largo, const Opciones_Numero& opciones,
                             bool requerido);
    QComboBox* Agrega_Estado(const QString& columna, const QString& etiqueta);
    QComboBox* Agrega_Combo(const QString& columna, const QString& etiqueta, const QStringList& elementos,
                            bool requerido);
    // A combo box of small numbers ("0" to "5"): its value is sent as a number, not as a text.
    QComboBox* Agrega_Combo_Numero(const QString& columna, const QString& etiqueta, const QStringList& elementos,
                                   bool requerido);
    // A box that only shows a column of the list (a balance): disabled in every mode, never
    // required, never sent to the procedure.
    QLineEdit* Agrega_Lectura(const QString& columna, const QString& etiqueta, int largo);
    // A code typed or picked from a list: the list picture at the top right corner of its caption
    // and, beside the box, a label for what the code names (the form fills it). A double click on
    // the box, the caption, the picture or the label, or F4 without Shift, Ctrl or Alt in the box,
    // runs abre while the frame is usable, outside delete mode.
    struct Campo_Lista {
        QLineEdit* caja = nullptr;
        QLabel* etiqueta = nullptr;
        QLabel* descripcion = nullptr;
        QLabel* imagen = nullptr;
    };
    Campo_Lista Agrega_Texto_Lista(const QString& columna, const QString& etiqueta, int largo, int indice_imagen,
                                   std::function<void()> abre);
    // The same for a key column: required, typed in capitals, enabled only while adding.
    Campo_Lista Agrega_Clave_Lista(const QString& columna, const QString& etiqueta, int largo, int indice_imagen,
                                   std::function<void()> abre);
    // A line of the detail that shows what the form reads for itself (no column of the table):
    // never typed into, under its caption like the fields.
    QLabel* Agrega_Linea(const QString& nombre, const QString& etiqueta);
    // The list column (from 1) a field is read from, when the list's columns are not in the order
    // of the fields.
    void Asigna_Columna_Lista(const QString& columna, int columna_lista);
    // An extra toolbar button (before "Salir"), pressed with Alt and its letter.
    QAction* Agrega_Opcion(const QString& clave, const QString& titulo, const QString& letra);
    // A control of the detail that is no field of the table (a picture frame), after the fields;
    // estira: it takes the height the fields leave above the accept bar.
    void Agrega_Detalle(QWidget* control, bool estira);
    // The fields added next are laid out in this layout (a tab page of the detail, say) instead
    // of the frame; nullptr goes back to the frame.
    void Campos_En(QBoxLayout* capa);
    // A row of the detail with two columns side by side (their widths in the proportion given),
    // after the fields so far; fields go into either column through Campos_En.
    std::pair<QBoxLayout*, QBoxLayout*> Agrega_Fila_Doble(int izquierda = 1, int derecha = 1);
    // A note at the bottom of the frame, left of the accept bar.
    QLabel* Agrega_Nota(const QString& texto);
    // A help picture ("Tip", index n in the order added) at the top right corner of a field's
    // label, with the help as its tooltip; it follows the label wherever the layout moves it.
    QLabel* Agrega_Tip(const QString& columna, const QString& ayuda);
    // Only the key column of the form's list, and whether the table belongs to a company.
    const std::vector<Campo>& Campos() const { return campos_; }
    QWidget* Control(const QString& columna) const;
    QString Valor_Campo(const Campo& campo) const;
    QString Literal_Campo(const Campo& campo);

    // Hooks with the template's own behaviour.
    virtual void Habilita_Campos();
    // What Habilitar does to the frame, its fields and the accept bar for the mode: by default
    // the frame is enabled outside query mode, the fields by Habilita_Campos, and the bar always.
    virtual void Habilita_Detalle();
    // Habilita_Detalle of a detail that holds a grid of lines: the frame stays enabled in every mode
    // so that the grid can be scrolled; in query mode the fields are disabled instead, and the
    // grid's cells are locked in query and delete modes.
    void Habilita_Detalle_Grid(Grid* grid);
    virtual QWidget* Campo_Foco_Modificar() const;
    // Whether the list has rows; without any, "No existen registros para " + que is said.
    bool Hay_Registros(const QString& que);
    // A mode other than query asked while the form shows only its list: the error, and query mode.
    void Exige_Mantenimiento_Visible();
    // Habilitar of a document form whose row pick applies the mode: outside add mode the selected
    // row is picked again; otherwise, and on an empty list, the frame is cleared (outside add mode,
    // where aplica clears it) and aplica applies the mode.
    void Habilita_Por_Fila(const std::function<void()>& aplica);
    virtual bool Valida_Campos();
    virtual bool Valida_Adicional() { return true; }
    virtual QString Parametros_ABC();
    virtual bool Graba();
    virtual void Despues_Grabar() {}
    virtual void Opcion_Extra(const QString& clave) { Q_UNUSED(clave); }
    // The rights of the toolbar at the end of the loading: by default Derecho_Forma opens Agregar,
    // Eliminar and Modificar.
    virtual void Aplica_Derechos();
    virtual void Llena_Combos() {}

    void Form_Load();
    // Runs once, when a form that was loaded closes.
    virtual void Form_Unload();
    virtual void Form_Resize();

    // Room (twips) left between the toolbar and the list for the list's own selectors (a document
    // form's keys and filters); the detail frame keeps its place and reaches down with the list.
    int Alto_Sobre_Lista = 0;
    // What a form lays over its list at the list's width (its state ticks): the list is never made
    // narrower than it needs.
    QWidget* Sobre_Lista = nullptr;
    // The list's least width: the design's, or what is laid over it where that needs more.
    virtual int Ancho_Minimo_Lista() const;
    // Whether the table belongs to the company of the main window (its list and its save).
    bool Por_Empresa = true;
    // The right that opens Agregar, Eliminar and Modificar; empty: they are open to everybody.
    QString Derecho_Forma = QStringLiteral("ADM");
    // Whether a server administrator (Es_Administrador) also gets those buttons without the right.
    bool Administrador_Modifica = false;
    // Aceptar in query mode runs the form's checks and Graba (which writes nothing there), then reads
    // the list again; otherwise it does nothing in that mode.
    bool Acepta_Consulta = false;
    // The detail is read from the table by the row's key (the first field) instead of from the
    // list's display text, so values keep the form they are stored in.
    bool Detalle_Desde_Tabla = false;
    // Whether Aceptar runs Graba inside a transaction. A catalogue of single rows, whose save is its
    // one abc_ batch, sends it on its own.
    bool Graba_En_Transaccion = true;
    void Lee_Detalle(const QString& clave);

    // Its design size: the MDI frame opens at it until a placement of its own is restored.
    QSize sizeHint() const override;
    // The least size that keeps every command of the form in sight.
    QSize minimumSizeHint() const override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void Coloca_Opciones();
    // The form and its MDI frame never shrink below minimumSizeHint.
    void Fija_Minimo();
    Campo& Registra(const QString& columna, const QString& etiqueta, Tipo_Campo tipo, QWidget* control, bool requerido);
    // The control and its caption, in the layout fields go to now.
    QLabel* Coloca_Con_Etiqueta(QWidget* control, const QString& etiqueta);
    // The pick list's picture, description and openers around a field's box just added.
    Campo_Lista Con_Lista(QLineEdit* caja, int indice_imagen, std::function<void()> abre);
    void Muestra_Seleccion();
    // After a save: reads the saved row again and selects it; false when the list must be read whole.
    bool Relee_Grabado(const QString& clave);
    QString titulo_;
    std::vector<Campo> campos_;
    QVBoxLayout* detalle_ = nullptr;
    QBoxLayout* capa_campos_ = nullptr;
    QAction* salir_ = nullptr;
    QAction* sep3_ = nullptr;
    std::vector<std::pair<QString, QString>> letras_extra_;  // letter, key
    int total_tips_ = 0;
    bool cargada_ = false;
    int ancho_marco_ = 0;
    int Ancho_Marco() const;
    // Where the detail frame stands in the form: the frame itself, or the scrolling holder it goes
    // into while the form is lower than the detail needs, so the list and the toolbar stay in sight.
    QWidget* Marco_Detalle() const;
    // Puts the detail frame into its scrolling holder, or back into the form.
    void Desplaza_Detalle(bool desplaza);
    // The height the work area can give the form (none outside one).
    int Alto_Disponible() const;
    // The width the work area can give the form without scrolling it sideways (none outside one).
    int Ancho_Disponible() const;
    // Grows the window to what the form now hints, unless the user made it smaller than it was given.
    void Crece_A_Pista(QSize pista_anterior);
    // How much wider the detail's grids would need to be not to scroll sideways.
    int Ancho_Pedido_Grids() const;
    class AreaDesplazable* desplaza_detalle_ = nullptr;
    // The width the frame took past its own for its grids.
    int ancho_grids_ = 0;
    // Whether the frame's own Form_Resize lays the detail out (a form laying it out its own way
    // keeps a detail that is whole in the form).
    bool coloca_detalle_ = false;
    bool cerrada_ = false;
};
